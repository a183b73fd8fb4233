#include "Yfile.h"

#include "BoundedRead.h"
#include "Check.h"
#include "Common.h"
#include "FileProgress.h"
#include "Format.h"
#include "Guard.h"
#include "MemoryReserve.h"
#include "OleDate.h"
#include "PackDecoder.h"
#include "RecordText.h"
#include "Packing.h"
#include "Pool.h"
#include "RegularFile.h"
#include "SaveFile.h"
#include "FileLock.h"
#include "SaveJournal.h"
#include "TextEncoding.h"
#include "Yproject.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytask.h"
#include "Ytemplate.h"

#include <QAnyStringView>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
// The same, as the writer puts it in the file.
constexpr QByteArrayView kLineEndBytes("\r\n");

// A value as the reader finds it: bytes of the file's text in UTF-8.
using Bytes = QByteArrayView;

QString TextOf(Bytes value) { return QString::fromUtf8(value.data(), value.size()); }

template <class T>
bool AllEqual(const QList<T>& values) {
  for (const T& value : values) {
    if (!(value == values.first())) return false;
  }
  return true;
}

// A token converted for the field `Keyword`; a value the field cannot hold is a reading error
// that names the field and the value.
template <class ConvertFunction>
auto ConvertedValue(const Yfile& file, const QString& Keyword, Bytes token, ConvertFunction convert)
    -> decltype(convert(token)) {
  try {
    return convert(token);
  } catch (const RecordText::Refused& refused) {
    file.RaiseReadError(QStringLiteral("\"%1\" value \"%2\" is not %3.").arg(Keyword, Yfile::Excerpt(TextOf(token)), refused.expected));
  }
}

// What a link names: the object loaded under its key, else a placeholder made to stand for it
// until its record is read.
template <class T, class Make>
T* Linked(T* loaded, Make make) {
  if (loaded != nullptr) return loaded;
  T* placeholder = make();
  if (placeholder != nullptr) placeholder->SetPlaceholder(true);
  return placeholder;
}

Yproject* LinkedProject(const QString& name) {
  return Linked(Common::Projects().Find(name), [&] { return Common::FindOrCreateProject(name); });
}

Ytemplate* LinkedTemplate(const QString& name) {
  return Linked(Common::Templates().Find(name), [&] { return Common::FindOrCreateTemplate(name); });
}

}  // namespace

void Yfile::RaiseReadError(const QString& detail) const { RaiseReadErrorAt(lineNumber_, detail); }

void Yfile::RaiseReadErrorAt(int line, const QString& detail) const {
  const QString at = line > 0 ? QStringLiteral(", line %1").arg(line) : QString();
  praxel::RaiseInputError(QLatin1String(kReadErrorLead) + fileName_ + at + QStringLiteral(": ") + detail);
}

QString Yfile::Excerpt(const QString& text) {
  constexpr qsizetype kLongest = 60;
  return text.size() <= kLongest ? text : text.left(kLongest - 3) + QStringLiteral("...");
}

void Yfile::ClaimRecord(Ymodel* object, const std::function<QString()>& what) {
  const int first = recordLines_.value(object, 0);
  if (first != 0) {
    RaiseReadError(
        QStringLiteral("%1 is in the file twice, at line %2 and at line %3.").arg(what()).arg(first).arg(lineNumber_));
  }
  recordLines_.insert(object, lineNumber_);
  object->SetPlaceholder(false);
}

void Yfile::Reset() {
  fileName_.clear();
  FileType = KindNone;
  writing_ = false;
  written_ = false;
  text_.clear();
  StartReading();
  progressHook_ = nullptr;
  out_.Clear();
  writeError_.clear();
  unwritable_.clear();
  saveAgain_ = false;
  target_.reset();
}

// Reading starts again from the first line of text_.
void Yfile::StartReading() {
  recordLines_.clear();
  next_ = 0;
  lineNumber_ = 0;
  endOfData_ = false;
  lineStart_ = lineEnd_ = restStart_ = restEnd_ = 0;
  valuePending_ = false;
  unquoted_.clear();
  values_.clear();
}

int Yfile::KindOfName(const QString& name) {
  const QString extension = name.right(4).toLower();
  if (extension == QLatin1String(".pxb")) return KindPackedProject;
  if (extension == QLatin1String(".pxa")) return KindPlainProject;
  if (extension == QLatin1String(".cfg")) return KindPackedSettings;
  return KindNone;
}

void Yfile::SetFileName(const QString& name) {
  fileName_ = name;
  FileType = KindOfName(name);
}

namespace {

// How much of a file of the kind a read takes in.
BoundedRead::Kind ReadKindOf(int fileType) {
  if (fileType == Yfile::KindPackedSettings) return BoundedRead::Kind::Settings;
  return fileType == Yfile::KindPackedProject ? BoundedRead::Kind::Packed : BoundedRead::Kind::Text;
}

}  // namespace

// An open in three steps: the file read under a shared lock, so that no save writes it over
// meanwhile; then, with no lock held (a message waits for the user), what a save cut short left
// behind told; then the bytes taken in.
bool Yfile::OpenRead() {
  ErrTrap::Guard guard(QStringLiteral("Yfile:OpenRead"));
  std::optional<Found> found = ReadUnderLock(guard);
  if (!found) return false;

  if (found->marked) {
    // A save writing the file over was cut short, and the file holds no plan: the whole text of
    // that save is read in its place where it can be.
    std::optional<QByteArray> text;
    guard([&] { text = TextOfSaveCutShort(found->bytes, BoundedRead::LargestFile(ReadKindOf(FileType))); });
    if (!text) return false;
    found->bytes = std::move(*text);
    found->shown = true;  // the journal's read showed the busy text
  } else if (FileType != KindPackedSettings) {
    const QString earlier = praxel::EarlierProgramsJournal(fileName_, found->bytes);
    if (!earlier.isEmpty()) {
      praxel::CurrentPrompter().MsgBox(earlier, praxel::MsgExclamation, QString::fromLatin1(praxel::kSaveCutShortTitle));
    }
  }

  bool opened = false;
  guard([&] {
    QByteArray& bytes = found->bytes;
    if (FileType == KindPackedProject || FileType == KindPackedSettings) {
      Packing::Unpacked unpacked = Packing::UnpackBytes(bytes, fileName_);
      if (!unpacked.error.isEmpty()) praxel::RaiseInputError(unpacked.error);
      bytes = std::move(unpacked.data);
    }
    text_ = TextEncoding::DecodeToUtf8(std::move(bytes));
    StartReading();
    writing_ = false;
    opened = true;
  });
  // A file whose bytes cannot be taken in leaves no busy text behind.
  if (found->shown && !opened) guard([] { CurrentFileProgress().StatusMessage(QString()); });
  return opened;
}

std::optional<Yfile::Found> Yfile::ReadUnderLock(ErrTrap::Guard& guard) {
  for (;;) {
    std::optional<Found> found;
    QString inUse;      // who held the file past the wait
    QString openError;  // why the file could not be opened, told once the lock is let go
    guard([&] {
      // The lock is held for the reading only: it is let go before any message, which waits for
      // the user (an error raised here unwinds the lock before it is shown).
      const praxel::FileLock lock(fileName_, praxel::FileLock::Kind::Shared, progressHook_);
      if (lock.Busy()) {
        inUse = praxel::InUseText(fileName_, lock);
        return;
      }
      MemoryReserve::Hold();
      QFile file;
      QString error;
      // The file the lock is held on, not whatever the name may give by now.
      const praxel::Opening opening = praxel::OpenRegularFile(file, fileName_, &error, lock.Handle());
      if (opening != praxel::Opening::Opened) {
        const QString message = QStringLiteral("Attempting the read from the file ") + fileName_ +
                                QStringLiteral(" caused the following error: ") + kLineEnd + error;
        // A settings file that is not there is no error; one that is no regular file is as
        // unreadable as a damaged one, and told the same way.
        if (FileType != KindPackedSettings) {
          openError = message;
        } else if (opening == praxel::Opening::NotRegular) {
          praxel::RaiseInputError(message);
        }
        return;
      }
      const QByteArray head = file.peek(praxel::WriteOverMark::kLargest);
      if (praxel::BeginsWithMark(head)) {
        found = Found{head, true, false};
        return;
      }
      // The busy text stands while the bytes come in, with the progress hook between pieces.
      CurrentFileProgress().StatusMessage(QStringLiteral("Reading from ") + fileName_);
      BoundedRead::Content content = BoundedRead::ReadAll(file, ReadKindOf(FileType), kBytesPerProgress, progressHook_);
      if (content.damaged) praxel::RaiseInputError(praxel::DamagedFileMessage(fileName_));
      if (!content.refused.isEmpty()) {
        StartReading();
        RaiseReadError(QStringLiteral("the file ") + content.refused + QLatin1Char('.'));
      }
      found = Found{std::move(content.bytes), false, true};
    });
    if (!inUse.isEmpty()) {
      if (TellInUse(inUse)) continue;
      return std::nullopt;
    }
    if (!openError.isEmpty()) {
      praxel::CurrentPrompter().MsgBox(openError, praxel::MsgCritical, QStringLiteral("File Open Error"));
    }
    return found;
  }
}

// Another process held the file for longer than a read waits. Says who, and whether to wait again.
bool Yfile::TellInUse(const QString& inUse) const {
  return praxel::CurrentPrompter().MsgBox(
             inUse + QStringLiteral(". It cannot be read until that ends."),
             praxel::MsgRetryCancel | praxel::MsgExclamation | praxel::MsgDefaultButton2,
             QString::fromLatin1(kInUseTitle)) == praxel::AnswerRetry;
}

// The file began with `mark`: a save that was writing it over was cut short, and the file holds no
// plan. The whole text of that save, from the journal the mark names, is read in its place and the
// user told; where it cannot be read, the user is told whose save it was and where its text is,
// and nothing is read.
std::optional<QByteArray> Yfile::TextOfSaveCutShort(const QByteArray& mark, qint64 largest) const {
  // A journal is read as a file is: the busy text names it while its bytes come in, with the
  // progress hook between pieces.
  bool shown = false;
  const praxel::JournalProgress reading{[&](const QString& journal) {
                                          shown = true;
                                          CurrentFileProgress().StatusMessage(QStringLiteral("Reading from ") +
                                                                              praxel::PathAsData(journal));
                                        },
                                        progressHook_};
  praxel::SaveCutShort save = praxel::ReadSaveCutShort(fileName_, mark, largest, reading);
  if (shown && !save.text) CurrentFileProgress().StatusMessage(QString());
  praxel::CurrentPrompter().MsgBox(save.message, save.text ? praxel::MsgExclamation : praxel::MsgCritical,
                                   QString::fromLatin1(praxel::kSaveCutShortTitle));
  return std::move(save.text);
}

namespace {

Yfile::SaveFileMaker& SaveFileMakerInUse() {
  static Yfile::SaveFileMaker maker;
  return maker;
}

}  // namespace

void Yfile::SetSaveFileMaker(SaveFileMaker maker) { SaveFileMakerInUse() = std::move(maker); }

bool Yfile::OpenWrite() {
  bool opened = false;
  ErrTrap::Guarded(QStringLiteral("Yfile:OpenWrite"), [&] {
    auto target = SaveFileMakerInUse() ? SaveFileMakerInUse()(fileName_) : std::make_unique<QSaveFile>(fileName_);
    if (!praxel::OpenForSave(*target)) {
      praxel::CurrentPrompter().MsgBox(QStringLiteral("Attempting the write to the file ") + fileName_ +
                                           QStringLiteral(" cause the following error:") + kLineEnd +
                                           praxel::ErrorOf(*target),
                                       praxel::MsgCritical, QStringLiteral("File Open Error"));
      return;
    }
    target_ = std::move(target);
    out_.Clear();
    writeError_.clear();
    unwritable_.clear();
    saveAgain_ = false;
    writing_ = true;
    written_ = false;
    opened = true;
    CurrentFileProgress().StatusMessage(QStringLiteral("Writing to ") + fileName_);
  });
  return opened;
}

void Yfile::CloseFile() {
  ErrTrap::Guarded(QStringLiteral("Yfile:CloseFile"), [&] {
    TRAP_ASSERT(FileType == KindPackedProject || FileType == KindPlainProject || FileType == KindPackedSettings,
                "only a file opened for writing is closed");
    saveAgain_ = false;
    if (writing_ && target_) {
      QByteArray bytes = out_.Bytes();
      if (FileType != KindPlainProject) bytes = Packing::PackBytes(bytes);
      if (writeError_.isEmpty() && unwritable_.isEmpty() && !praxel::WriteAll(*target_, bytes)) {
        writeError_ = praxel::ErrorOf(*target_);
      }
      bool untouched = true;
      const QString error = !unwritable_.isEmpty() ? unwritable_
                             : writeError_.isEmpty() ? praxel::CommitSave(*target_, &untouched)
                                                     : writeError_;
      if (!error.isEmpty()) {
        target_->cancelWriting();
        target_.reset();
        writing_ = false;
        CurrentFileProgress().StatusMessage(QString());
        // A value the file cannot hold is the program's fault, and writing again would not help.
        if (!unwritable_.isEmpty()) {
          praxel::RaiseProgramError(QStringLiteral("Attempting the write to the file ") + fileName_ +
                                    QStringLiteral(" cause the following error:") + kLineEnd + error);
        }
        TellUnsaved(error, untouched);
        return;
      }
      written_ = true;
    }
    target_.reset();
    writing_ = false;
    FileType = KindClosed;
    CurrentFileProgress().StatusMessage(QString());
  });
}

// The disk's own words (a full disk, a refused write), the file's name and that the file on the
// disk is as it was; Retry leaves the file ready to be opened for writing again, Cancel (the
// answer of a program without a window) closes it unwritten.
void Yfile::TellUnsaved(const QString& error, bool untouched) {
  const int answer = praxel::CurrentPrompter().MsgBox(
      QStringLiteral("The file %1 could not be saved: %2%3")
          .arg(fileName_, error.endsWith(QLatin1Char('.')) ? error : error + QLatin1Char('.'),
               untouched ? kLineEnd + QStringLiteral("The file on the disk is as it was.") : QString()),
      praxel::MsgRetryCancel | praxel::MsgExclamation | praxel::MsgDefaultButton2, QStringLiteral("File Not Saved"));
  saveAgain_ = answer == praxel::AnswerRetry;
  if (!saveAgain_) FileType = KindClosed;
}

namespace {

// QChar::isSpace for the characters of ASCII.
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Whether the text holds nothing but white space, as QString::trimmed sees it.
bool IsBlank(Bytes text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return TextOf(text).trimmed().isEmpty();
    if (!IsAsciiSpace(c)) return false;
  }
  return true;
}

const char* Find(const char* from, const char* to, char c) {
  return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(to - from)));
}

}  // namespace

// The text up to the next line end becomes the end of the current line (a CR before the line
// feed is part of the line end); the reading goes on after the line end.
void Yfile::TakeLine() {
  const char* data = text_.constData();
  const char* feed = Find(data + next_, data + text_.size(), '\n');
  const qsizetype end = feed != nullptr ? feed - data : text_.size();
  lineEnd_ = end > next_ && data[end - 1] == '\r' ? end - 1 : end;
  next_ = end + 1;
  ++lineNumber_;
}

// What is left of the current line is all of it, but for blanks at either end.
void Yfile::RestIsWholeLine() {
  const char* data = text_.constData();
  restStart_ = lineStart_;
  restEnd_ = lineEnd_;
  while (restStart_ < restEnd_ && data[restStart_] == ' ') ++restStart_;
  while (restEnd_ > restStart_ && data[restEnd_ - 1] == ' ') --restEnd_;
  valuePending_ = false;
}

// The next line of the data into the current line; False at the end of the data. An empty line
// ends the data only when nothing but blank lines follows it; an empty line with more records
// after it is a damaged file, reported rather than silently cutting the records off.
bool Yfile::GetAnotherLine() {
  lineStart_ = lineEnd_ = restStart_ = restEnd_ = next_;
  unquoted_.clear();
  if (endOfData_) return false;
  if (next_ >= text_.size()) {
    endOfData_ = true;
    return false;
  }
  const qsizetype start = next_;
  TakeLine();
  if (IsBlank(Bytes(text_).sliced(start, lineEnd_ - start))) {
    if (next_ < text_.size() && !IsBlank(Bytes(text_).sliced(next_))) {
      RaiseReadError(QStringLiteral("the line is empty, but more data follows it."));
    }
    lineStart_ = lineEnd_ = restStart_ = restEnd_ = next_;
    endOfData_ = true;
    return false;
  }
  if (progressHook_ && lineNumber_ % kLinesPerProgress == 0) progressHook_();
  if (MemoryReserve::Spent()) {
    RaiseReadError(QStringLiteral("there is not enough memory to read the whole file."));
  }
  lineStart_ = start;
  return true;
}

// The token at the start of what is left of the line. A quoted value that reaches the end of its
// line goes on with the next line: a text that holds line breaks is written quoted and reads
// back whole.
Bytes Yfile::NextToken() {
  const char* const data = text_.constData();
  const char* const rest = data + restStart_;
  if (restStart_ == restEnd_ || *rest != '"') {
    const char* comma = Find(rest, data + restEnd_, ',');
    if (comma == nullptr) {
      restStart_ = restEnd_;
      return Bytes(rest, data + restEnd_);
    }
    restStart_ = comma + 1 - data;
    valuePending_ = restStart_ == restEnd_;
    return Bytes(rest, comma);
  }
  // A doubled quote stands for one: such a value is put together in unquoted_.
  QByteArray* joined = nullptr;
  qsizetype from = restStart_ + 1;
  for (;;) {
    const char* quote = Find(data + from, data + restEnd_, '"');
    if (quote == nullptr) {
      // The value goes on after the line end, which is part of the value as it was written.
      if (next_ >= text_.size()) {
        RaiseReadError(QStringLiteral("the quoted value of \"%1\" is not closed.").arg(LineKeyword()));
      }
      TakeLine();
      restEnd_ = lineEnd_;
      continue;
    }
    const Bytes piece(data + from, quote);
    const qsizetype after = quote + 1 - data;
    const bool doubled = after < restEnd_ && data[after] == '"';
    if (doubled || joined != nullptr) {
      if (joined == nullptr) joined = &unquoted_.emplace_back();
      joined->append(piece);
      if (doubled) {
        joined->append('"');
        from = after + 1;
        continue;
      }
    }
    const Bytes token = joined != nullptr ? Bytes(*joined) : piece;
    if (after >= restEnd_) {
      restStart_ = restEnd_;
      return token;
    }
    if (data[after] != ',') {
      const char* comma = Find(data + after, data + restEnd_, ',');
      const Bytes value(rest, comma != nullptr ? comma : data + restEnd_);
      RaiseReadError(
          QStringLiteral("the value %1 of \"%2\" has more after its closing quote.").arg(TextOf(value), LineKeyword()));
    }
    restStart_ = after + 1;
    valuePending_ = restStart_ == restEnd_;
    return token;
  }
}

QString Yfile::LineKeyword() const {
  const char* data = text_.constData();
  qsizetype start = lineStart_;
  qsizetype end = lineEnd_;
  while (start < end && data[start] == ' ') ++start;
  while (end > start && data[end - 1] == ' ') --end;
  const char* comma = Find(data + start, data + end, ',');
  return TextOf(Bytes(data + start, comma != nullptr ? comma : data + end));
}

// ReadToken without the decoding: the value as bytes of the text, valid until the next line is
// read.
Bytes Yfile::ReadValue() {
  Bytes token;
  ErrTrap::Guarded(QStringLiteral("Yfile:ReadValue"), [&] {
    if (valuePending_) {  // an empty value after the line's last comma
      valuePending_ = false;
      return;
    }
    if (restStart_ == restEnd_) {
      if (!GetAnotherLine()) return;
      RestIsWholeLine();
    }
    token = NextToken();
  });
  return token;
}

QString Yfile::ReadToken() { return TextOf(ReadValue()); }

void Yfile::ExpectToken(const QString& Keyword) {
  ErrTrap::Guarded(QStringLiteral("Yfile:ExpectToken"), [&] {
    const Bytes token = ReadValue();
    if (!QAnyStringView::equal(QUtf8StringView(token.data(), token.size()), Keyword)) {
      RaiseReadError(QStringLiteral("read \"") + Excerpt(TextOf(token)) + QStringLiteral("\" when expecting \"") + Keyword +
                     QStringLiteral("\""));
    }
  });
}

void Yfile::UnReadLine() { RestIsWholeLine(); }

QStringList Yfile::RecordNames(const QString& recordKeyword, const QString& nameKeyword) {
  QStringList names;
  ErrTrap::Guarded(QStringLiteral("Yfile:RecordNames"), [&] {
    StartReading();
    for (QString keyword = ReadToken(); !keyword.isEmpty(); keyword = ReadToken()) {
      if (keyword == recordKeyword && EndOfLine()) {
        QString name;
        LoadField(nameKeyword, name);
        names.append(name);
      } else {
        while (!EndOfLine()) ReadValue();
      }
    }
    StartReading();
  });
  return names;
}

// The keyword, then every value of the line, valid until the next line is read.
const QVarLengthArray<Bytes, 4>& Yfile::ReadValues(const QString& Keyword) {
  ExpectToken(Keyword);
  values_.clear();
  do {
    values_.append(ReadValue());
  } while (!EndOfLine());
  return values_;
}

// A per-journal line holds one value (shared by every journal) or one per journal.
void Yfile::CheckJournalCount(const QString& Keyword, qsizetype count, int numJournals) const {
  if (count > 1 && count != numJournals) {
    RaiseReadError(QStringLiteral("\"%1\" holds %2 values for %3 journals.").arg(Keyword).arg(count).arg(numJournals));
  }
}

template <class T, class ConvertToken>
void Yfile::LoadPerJournal(const QString& Keyword, PerJournal<T>& target, int numJournals, ConvertToken convert) {
  ErrTrap::Guarded(QStringLiteral("Yfile:LoadPerJournal"), [&] {
    const auto& tokens = ReadValues(Keyword);
    CheckJournalCount(Keyword, tokens.size(), numJournals);
    if (tokens.size() == 1) {
      target.SetSingle(ConvertedValue(*this, Keyword, tokens.first(), convert));
      return;
    }
    QList<T> values;
    values.reserve(tokens.size());
    for (const Bytes token : tokens) values.append(ConvertedValue(*this, Keyword, token, convert));
    target.SetValues(values);
  });
}

template <class T, class ConvertToken>
void Yfile::LoadScalar(const QString& Keyword, T& target, ConvertToken convert) {
  ErrTrap::Guarded(QStringLiteral("Yfile:LoadScalar"), [&] {
    const auto& tokens = ReadValues(Keyword);
    if (tokens.size() != 1) {
      RaiseReadError(QStringLiteral("\"%1\" holds %2 values where one belongs.").arg(Keyword).arg(tokens.size()));
    }
    target = ConvertedValue(*this, Keyword, tokens.first(), convert);
  });
}

void Yfile::LoadField(const QString& Keyword, QString& target) { LoadScalar(Keyword, target, TextOf); }
void Yfile::LoadField(const QString& Keyword, int& target) { LoadScalar(Keyword, target, RecordText::ToLong); }
void Yfile::LoadField(const QString& Keyword, float& target) { LoadScalar(Keyword, target, RecordText::ToSingle); }
void Yfile::LoadField(const QString& Keyword, double& target) { LoadScalar(Keyword, target, RecordText::ToDouble); }
void Yfile::LoadField(const QString& Keyword, bool& target) { LoadScalar(Keyword, target, RecordText::ToTruth); }

void Yfile::LoadField(const QString& Keyword, PerJournal<QString>& target, int numJournals) {
  LoadPerJournal(Keyword, target, numJournals, TextOf);
}
void Yfile::LoadField(const QString& Keyword, PerJournal<int>& target, int numJournals) {
  LoadPerJournal(Keyword, target, numJournals, RecordText::ToLong);
}
void Yfile::LoadField(const QString& Keyword, PerJournal<double>& target, int numJournals) {
  LoadPerJournal(Keyword, target, numJournals, RecordText::ToDouble);
}
void Yfile::LoadField(const QString& Keyword, PerJournal<bool>& target, int numJournals) {
  LoadPerJournal(Keyword, target, numJournals, RecordText::ToTruth);
}
void Yfile::LoadField(const QString& Keyword, PerJournal<std::uint8_t>& target, int numJournals) {
  LoadPerJournal(Keyword, target, numJournals, RecordText::ToPercent);
}
void Yfile::LoadField(const QString& Keyword, PerJournal<praxel::Currency>& target, int numJournals) {
  LoadPerJournal(Keyword, target, numJournals, RecordText::ToAmount);
}
void Yfile::LoadField(const QString& Keyword, Presence& target, int numJournals) {
  LoadPerJournal(Keyword, target.Field(), numJournals, RecordText::ToTruth);
}

void Yfile::LoadDateField(const QString& Keyword, PerJournal<double>& target, int numJournals) {
  LoadPerJournal(Keyword, target, numJournals, RecordText::ToDate);
}

void Yfile::LoadDurationField(const QString& Keyword, PerJournal<double>& target, int numJournals) {
  LoadPerJournal(Keyword, target, numJournals, [](Bytes token) {
    const double days = RecordText::ToDouble(token);
    if (!(std::fabs(days) <= Common::kLongestDuration)) {
      throw RecordText::Refused{
          QStringLiteral("a number of days from -%1 to %1").arg(QString::number(Common::kLongestDuration, 'f', 0))};
    }
    return days;
  });
}

void Yfile::LoadDateField(const QString& Keyword, QList<double>& target) {
  ErrTrap::Guarded(QStringLiteral("Yfile:LoadDateField"), [&] {
    QList<double> dates;
    for (const Bytes token : ReadValues(Keyword)) dates.append(ConvertedValue(*this, Keyword, token, RecordText::ToDate));
    target = dates;
  });
}

void Yfile::LoadProjectLink(const QString& Keyword, Yproject*& target) {
  LoadScalar(Keyword, target, [](Bytes name) { return LinkedProject(TextOf(name)); });
}

void Yfile::LoadProjectLink(const QString& Keyword, PerJournal<Yproject*>& target, int numJournals) {
  LoadPerJournal(Keyword, target, numJournals, [](Bytes name) { return LinkedProject(TextOf(name)); });
}

template <class T, class Find>
void Yfile::LoadPairLinks(const QString& Keyword, PerJournal<T*>& target, int numJournals, Find find) {
  ExpectToken(Keyword);
  QList<T*> links;
  do {
    const QString name = ReadToken();
    if (name.isEmpty()) {  // no object: no ID follows
      links.append(nullptr);
      continue;
    }
    const int id = ConvertedValue(*this, Keyword, ReadValue(), RecordText::ToLong);
    if (id == 0) RaiseReadError(QStringLiteral("\"%1\" names number 0 of \"%2\".").arg(Keyword, Excerpt(name)));
    links.append(find(name, id));
  } while (!EndOfLine());
  CheckJournalCount(Keyword, links.size(), numJournals);
  target.SetValues(links);
}

void Yfile::LoadResourceLink(const QString& Keyword, PerJournal<Yresource*>& target, int numJournals) {
  ErrTrap::Guarded(QStringLiteral("Yfile:LoadResourceLink"), [&] {
    LoadPairLinks(Keyword, target, numJournals, [](const QString& templateName, int id) {
      Ytemplate* templ = LinkedTemplate(templateName);
      return Linked(templ->ResourceList.Find(QString::number(id)), [&] { return templ->FindOrCreateResource(id); });
    });
  });
}

void Yfile::LoadTaskLink(const QString& Keyword, PerJournal<Ytask*>& target, int numJournals) {
  ErrTrap::Guarded(QStringLiteral("Yfile:LoadTaskLink"), [&] {
    LoadPairLinks(Keyword, target, numJournals, [](const QString& projectName, int id) {
      Yproject* project = LinkedProject(projectName);
      return Linked(project->TaskList.Find(QString::number(id)), [&] { return project->FindOrCreateTask(id); });
    });
  });
}

void Yfile::LoadShiftLink(const QString& Keyword, PerJournal<Yshift*>& target, int numJournals,
                          const Ytemplate* templ) {
  LoadPerJournal(Keyword, target, numJournals, [&](Bytes value) -> Yshift* {
    if (value.isEmpty()) return nullptr;  // a resource saved without a shift
    const QString name = TextOf(value);
    Yshift* shift = templ != nullptr ? templ->ShiftList.Find(name) : nullptr;
    if (shift == nullptr) {
      RaiseReadError(QStringLiteral("the shift \"%1\" is not a shift of template \"%2\".")
                         .arg(Excerpt(name), templ != nullptr ? templ->TemplateName() : QString()));
    }
    return shift;
  });
}

// Writing.

namespace {

// Whether the keyword reads the same in upper case: a record's keyword line.
bool IsUpperCase(const QString& Keyword) {
  for (const QChar c : Keyword) {
    if (c.unicode() >= 0x80) return Keyword == Keyword.toUpper();
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return false;
  }
  return true;
}

}  // namespace

// A plain file's text goes to the file in parts while it is plain ASCII, so that a large file
// is never held whole; a packed file is packed from its whole text.
constexpr qsizetype kWritePart = 1 << 20;

void Yfile::Append(QStringView text) {
  out_.Append(text);
  if (out_.AsciiSoFar().size() >= kWritePart && FileType == KindPlainProject) WriteAsciiSoFar();
}

void Yfile::Append(QByteArrayView ascii) {
  out_.AppendAscii(ascii);
  if (out_.AsciiSoFar().size() >= kWritePart && FileType == KindPlainProject) WriteAsciiSoFar();
}

// After a part that could not be written nothing more is; CloseFile reports the error.
void Yfile::WriteAsciiSoFar() {
  if (!target_) return;
  const QByteArrayView part = out_.AsciiSoFar();
  if (writeError_.isEmpty() && !praxel::WriteAll(*target_, part)) {
    writeError_ = praxel::ErrorOf(*target_);
  }
  out_.DropAscii();
}

void Yfile::WriteString(const QString& Text) { Append(Text); }

void Yfile::WriteLine(const QString& Text) {
  Append(Text);
  Append(kLineEndBytes);
}

template <class Values>
void Yfile::WriteValues(const QString& Keyword, Values appendValues) {
  ErrTrap::Guarded(QStringLiteral("Yfile:WriteValues"), [&] {
    if (!IsUpperCase(Keyword)) Append(QByteArrayView("  "));
    Append(Keyword);
    appendValues();
    Append(kLineEndBytes);
  });
}

// Each value after a comma.
template <class Value>
void Yfile::AppendValue(const Value& value) {
  Append(QByteArrayView(","));
  Append(value);
}

// The values are formatted before the line is begun: a value that cannot be written leaves no
// part of its line.
template <class T, class FormatValue>
void Yfile::WritePerJournal(const QString& Keyword, const PerJournal<T>& value, FormatValue format) {
  QVarLengthArray<decltype(format(value.First())), 4> values;
  if (value.IsArray() && !AllEqual(value.Values())) {
    for (const T& element : value.Values()) values.append(format(element));
  }
  // Values that differ below what the file holds (dates to the minute, numbers to 15 digits) read
  // back as one shared value: written as one, the file saves again as it was read.
  if (std::all_of(values.cbegin(), values.cend(), [&](const auto& formatted) { return formatted == values.front(); })) {
    values.clear();
    values.append(format(value.First()));
  }
  WriteValues(Keyword, [&] {
    for (const auto& formatted : values) AppendValue(formatted);
  });
}

QString Yfile::Quote(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("\"\"");
  // Bare when it reads back as it is: no comma, no leading quote, no line break, and no blank
  // at either end (the reader strips those from a line).
  const bool bare = !text.contains(QLatin1Char(',')) && !text.startsWith(QLatin1Char('"')) &&
                    !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
                    !text.startsWith(QLatin1Char(' ')) && !text.endsWith(QLatin1Char(' '));
  if (bare) return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString Yfile::FormatDate(double day) { return RecordText::Date(day).Text(); }

QString Yfile::FormatNumber(double value) { return RecordText::Significant(value, 15).Text(); }

QString Yfile::FormatNumber(float value) { return RecordText::Significant(static_cast<double>(value), 7).Text(); }

QString Yfile::FormatNumber(std::int64_t value) { return RecordText::Integer(value).Text(); }

QString Yfile::FormatNumber(praxel::Currency value) { return RecordText::Amount(value).Text(); }

QString Yfile::FormatNumber(bool value) { return RecordText::Truth(value).Text(); }

// A task or resource is written as the name of its holder and its number, anything else by its
// key; no object as an empty text.
void Yfile::AppendLink(const Ymodel* link) {
  Append(QByteArrayView(","));
  if (link == nullptr) {
    Append(QByteArrayView("\"\""));
  } else if (const auto* task = dynamic_cast<const Ytask*>(link)) {
    Append(Quote(task->Project() != nullptr ? task->Project()->ProjectName() : QString()));
    AppendValue(RecordText::Integer(task->TaskID()));
  } else if (const auto* resource = dynamic_cast<const Yresource*>(link)) {
    Append(Quote(resource->Template() != nullptr ? resource->Template()->TemplateName() : QString()));
    AppendValue(RecordText::Integer(resource->ResourceID()));
  } else {
    Append(Quote(link->Key()));
  }
}

template <class T>
void Yfile::WriteLinks(const QString& Keyword, const PerJournal<T*>& links) {
  WriteValues(Keyword, [&] {
    if (!links.IsArray() || AllEqual(links.Values())) {
      AppendLink(links.First());
    } else {
      for (const T* link : links.Values()) AppendLink(link);
    }
  });
}

void Yfile::WriteField(const QString& Keyword, const QString& value) {
  WriteValues(Keyword, [&] { AppendValue(Quote(value)); });
}
void Yfile::WriteField(const QString& Keyword, int value) {
  WriteValues(Keyword, [&] { AppendValue(RecordText::Integer(value)); });
}
void Yfile::WriteField(const QString& Keyword, float value) {
  WriteValues(Keyword, [&] { AppendValue(RecordText::Significant(static_cast<double>(value), 7)); });
}
void Yfile::WriteField(const QString& Keyword, double value) {
  WriteValues(Keyword, [&] { AppendValue(RecordText::Significant(value, 15)); });
}
void Yfile::WriteField(const QString& Keyword, bool value) {
  WriteValues(Keyword, [&] { AppendValue(RecordText::Truth(value)); });
}

void Yfile::WriteField(const QString& Keyword, const PerJournal<QString>& value) {
  WritePerJournal(Keyword, value, [](const QString& v) { return Quote(v); });
}
void Yfile::WriteField(const QString& Keyword, const PerJournal<int>& value) {
  WritePerJournal(Keyword, value, [](int v) { return RecordText::Integer(v); });
}
void Yfile::WriteField(const QString& Keyword, const PerJournal<double>& value) {
  WritePerJournal(Keyword, value, [](double v) { return RecordText::Significant(v, 15); });
}
void Yfile::WriteField(const QString& Keyword, const PerJournal<bool>& value) {
  WritePerJournal(Keyword, value, RecordText::Truth);
}
void Yfile::WriteField(const QString& Keyword, const PerJournal<std::uint8_t>& value) {
  WritePerJournal(Keyword, value, [](std::uint8_t v) { return RecordText::Integer(v); });
}
void Yfile::WriteField(const QString& Keyword, const PerJournal<praxel::Currency>& value) {
  WritePerJournal(Keyword, value, RecordText::Amount);
}
// A shared Include of a task, dependency or assignment reads True in every journal, so journals
// that all say absent are written one value each: one shared False would read back as present.
void Yfile::WriteField(const QString& Keyword, const Presence& value) {
  const PerJournal<bool>& field = value.Field();
  if (!field.IsArray() || field.Values().contains(true)) {
    WriteField(Keyword, field);
    return;
  }
  WriteValues(Keyword, [&] {
    for (bool present : field.Values()) AppendValue(RecordText::Truth(present));
  });
}
void Yfile::WriteField(const QString& Keyword, const Ymodel* link) {
  WriteValues(Keyword, [&] { AppendLink(link); });
}
void Yfile::WriteField(const QString& Keyword, const PerJournal<Yproject*>& links) { WriteLinks(Keyword, links); }
void Yfile::WriteField(const QString& Keyword, const PerJournal<Yresource*>& links) { WriteLinks(Keyword, links); }
void Yfile::WriteField(const QString& Keyword, const PerJournal<Ytask*>& links) { WriteLinks(Keyword, links); }
void Yfile::WriteField(const QString& Keyword, const PerJournal<Yshift*>& links) { WriteLinks(Keyword, links); }

// A date outside the years the file holds is not written: the save fails whole, whatever the
// user answers, rather than leave a date that reads back as another one or not at all.
void Yfile::CheckWritableDate(const QString& Keyword, double day) {
  if (day >= praxel::kFirstDay && day + 30.0 / 86400.0 < praxel::kEndOfDates) return;
  const QString error = QStringLiteral("\"%1\" holds a date outside the years the file can hold (%2).")
                            .arg(Keyword, QLatin1String(RecordText::kDateRange));
  if (unwritable_.isEmpty()) unwritable_ = error;
  praxel::RaiseProgramError(QStringLiteral("Attempting the write to the file ") + fileName_ +
                            QStringLiteral(" cause the following error:") + kLineEnd + error);
}

void Yfile::WriteDateField(const QString& Keyword, const QList<double>& dates) {
  QVarLengthArray<RecordText::Ascii, 4> values;
  for (double day : dates) {
    CheckWritableDate(Keyword, day);
    values.append(RecordText::Date(day));
  }
  if (values.isEmpty()) values.append(RecordText::Date(0.0));
  WriteValues(Keyword, [&] {
    for (const RecordText::Ascii& formatted : values) AppendValue(formatted);
  });
}

void Yfile::WriteDateField(const QString& Keyword, const PerJournal<double>& dates) {
  WritePerJournal(Keyword, dates, [&](double day) {
    CheckWritableDate(Keyword, day);
    return RecordText::Date(day);
  });
}

namespace {

Ypooled* MakeYfile() { return new Yfile; }

}  // namespace

Yfile* NewYfile() {
  static const bool registered = [] {
    Common::RegisterYtype(ytFile, &MakeYfile);
    return true;
  }();
  (void)registered;
  return Common::NewY<Yfile>(ytFile);
}
