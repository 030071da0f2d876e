#pragma once
// The edition's pictures, one per brand row in row order: the logo sheet the
// splash window and the About box show, and the window icon. The lists are
// numbered from 1 like the picture lists of the windows, so brand row r is
// entry r + 1. A logo sheet is 1.2 MB of pixels: only the ones shown are made.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <functional>
#include <vector>

// A picture list whose entries are made the first time they are asked for,
// so a window that shows one brand's picture never draws the others. A made
// picture is kept while anyone holds it; ReleaseUnused() lets go of those the
// list alone still holds, and the next ask makes them again.
template <typename Picture>
class ImageList {
 public:
  using Maker = std::function<Picture()>;

  void Add(const QString& key, Maker make) {
    keys_ << key;
    entries_.push_back(Entry{std::move(make), Picture(), false});
  }
  int Count() const { return static_cast<int>(entries_.size()); }
  // Entry 1..Count(), made now if it was not; a null picture for any other number.
  Picture Item(int index) const {
    if (index < 1 || index > Count()) return Picture();
    Entry& e = entries_[static_cast<size_t>(index - 1)];
    if (!e.made) {
      e.picture = e.make ? e.make() : Picture();
      e.made = true;
    }
    return e.picture;
  }
  // The entry of a key, without regard to case; a null picture when none.
  Picture Item(const QString& key) const { return Item(IndexOf(key)); }
  int IndexOf(const QString& key) const {
    for (int i = 0; i < Count(); ++i)
      if (keys_[i].compare(key, Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
  }
  QString Key(int index) const { return index >= 1 && index <= Count() ? keys_[index - 1] : QString(); }
  // Whether entry `index` holds a made picture now.
  bool IsMade(int index) const { return index >= 1 && index <= Count() && entries_[static_cast<size_t>(index - 1)].made; }
  // Drops every made picture that no one but the list holds.
  void ReleaseUnused() {
    for (Entry& e : entries_) {
      if (e.made && (e.picture.isNull() || e.picture.isDetached())) {
        e.picture = Picture();
        e.made = false;
      }
    }
  }

 private:
  struct Entry {
    Maker make;
    Picture picture;
    bool made = false;
  };
  QStringList keys_;
  mutable std::vector<Entry> entries_;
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

// The lists of all rows; each picture is drawn when first asked for.
ImageList<QPixmap> LogoList(qreal devicePixelRatio = 1.0);
ImageList<QIcon> IconsList();

}  // namespace brandpictures
