// The lists of what a read or an import tells: every note counted, only those a message names
// built and kept; names cut to what a message quotes.

#include "MspdiNotes.h"

#include <gtest/gtest.h>

namespace {

using namespace MSProject;

// Of 2,000 notes the first ten are built, in order, and the rest counted; a list added to another
// keeps the order and the count of both, each note named with the suffix.
TEST(MspdiNotes, OnlyTheNotesNamedAreBuilt) {
  Notes notes;
  int built = 0;
  for (int note = 1; note <= 2000; ++note) {
    notes.Add([&] {
      ++built;
      return QStringLiteral("note %1").arg(note);
    });
  }
  EXPECT_EQ(built, kMostItemsNamed);
  EXPECT_EQ(notes.Count(), 2000);
  EXPECT_EQ(notes.Named().first(), QStringLiteral("note 1"));
  EXPECT_EQ(notes.Named().last(), QStringLiteral("note 10"));
  EXPECT_TRUE(notes.Joined(QStringLiteral("; ")).endsWith(QStringLiteral("note 10; and 1990 more")));

  Notes few;
  few.Add([] { return QStringLiteral("first"); });
  few.Add(notes, QStringLiteral(" (of inserted)"));
  EXPECT_EQ(few.Count(), 2001);
  ASSERT_EQ(few.Named().size(), kMostItemsNamed);
  EXPECT_EQ(few.Named().at(1), QStringLiteral("note 1 (of inserted)"));
  EXPECT_EQ(few.Named().last(), QStringLiteral("note 9 (of inserted)"));

  Notes none;
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.Joined(QStringLiteral("\n")), QString());
  // Ten notes are named whole, without a count.
  Notes ten;
  for (int note = 1; note <= 10; ++note) ten.Add([&] { return QString::number(note); });
  EXPECT_EQ(ten.Joined(QStringLiteral(",")), QStringLiteral("1,2,3,4,5,6,7,8,9,10"));
}

// A name up to the longest shown stays whole; a longer one is cut with "…", before a character
// past the 16-bit range rather than between its two halves.
TEST(MspdiNotes, LongNamesAreCutWhole) {
  const QString longest(kLongestTextShown, QLatin1Char('a'));
  EXPECT_EQ(TextShown(longest), longest);
  EXPECT_EQ(TextShown(longest + QLatin1Char('b')), longest + QChar(0x2026));
  const QString crane = QString::fromUcs4(U"\U0001F3D7");
  const QString split = QString(kLongestTextShown - 1, QLatin1Char('a')) + crane;
  EXPECT_EQ(TextShown(split + QLatin1Char('b')), QString(kLongestTextShown - 1, QLatin1Char('a')) + QChar(0x2026));
  EXPECT_EQ(TextShown(QStringLiteral("Pack"), 2), QStringLiteral("Pa") + QChar(0x2026));
}

}  // namespace
