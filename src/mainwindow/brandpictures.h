#pragma once
// The edition's pictures, one per brand row in row order: the logo sheet the
// splash window and the About box show, and the window icon. The lists are
// numbered from 1 like the picture lists of the windows, so brand row r is
// entry r + 1.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <vector>

template <typename Picture>
class ImageList {
 public:
  void Add(const QString& key, const Picture& picture) {
    keys_ << key;
    pictures_.push_back(picture);
  }
  int Count() const { return static_cast<int>(pictures_.size()); }
  // Entry 1..Count(); a null picture for any other number.
  Picture Item(int index) const {
    return index >= 1 && index <= Count() ? pictures_[static_cast<size_t>(index - 1)] : Picture();
  }
  // The entry of a key, without regard to case; a null picture when none.
  Picture Item(const QString& key) const { return Item(IndexOf(key)); }
  int IndexOf(const QString& key) const {
    for (int i = 0; i < Count(); ++i)
      if (keys_[i].compare(key, Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
  }
  QString Key(int index) const { return index >= 1 && index <= Count() ? keys_[index - 1] : QString(); }

 private:
  QStringList keys_;
  std::vector<Picture> pictures_;
};

namespace brandpictures {

inline constexpr int kRows = 6;
// The splash window's inside, which the About box takes as its top part.
inline constexpr QSize kSheetSize{616, 517};

// "Zor", "Tamsu", "softLark", "NoLogo", "Jem", "Rud": rows 0 to 5.
const QStringList& Keys();

// The logo sheet of brand row 0..5 (the brand-less row has no mark); null for
// any other row.
QPixmap Logo(int row, qreal devicePixelRatio = 1.0);
// The window icon of brand row 0..5; empty for any other row.
QIcon Icon(int row);

ImageList<QPixmap> LogoList(qreal devicePixelRatio = 1.0);
ImageList<QIcon> IconsList();

}  // namespace brandpictures
