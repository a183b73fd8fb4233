#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of its own for the tests of a full disk or a read-only folder: a tmpfs, or
// an ext3 (which cannot reserve a file's room ahead, as NFS cannot), ext4 or FAT one (no owners of
// files, no hard links, as many shared drives; exFAT through FUSE where the kernel has no FAT) in
// an image file, mounted with `options` besides.
// It can be made only by root on a system that lets it mount; otherwise Mounted() is false and
// WhyNot() gives the reason to skip with:
//
//   SmallDisk disk;
//   if (!disk.Mounted()) GTEST_SKIP() << qPrintable(disk.WhyNot());
//
// The file system is unmounted when the object goes.
class SmallDisk {
 public:
  enum class Kind { Memory, Ext3, Ext4, Fat };
  explicit SmallDisk(qint64 size = 64 * 1024, Kind kind = Kind::Memory, const QString& options = QString());
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const QString& WhyNot() const { return whyNot_; }
  // A file of that name on the disk.
  QString Path(const QString& name) const;
  // Fills the disk with a file of its own until at most `room` bytes are free (the file system
  // counts in pages of 4 KB). A second call first frees what the first one took.
  void LeaveFree(qint64 room);
  // The bytes the disk still has free.
  qint64 Free() const;
  // Makes the whole disk read-only, as a folder the user may not write to.
  bool MakeReadOnly();

 private:
  QTemporaryDir folder_;
  QTemporaryDir image_;  // the image file of an ext file system
  Kind kind_;
  bool mounted_ = false;
  QString whyNot_;
};
