#pragma once
// A segmented LED meter filling to the right, in three colour sections.
//
// The status display writes the scale and the position of every bar five
// times a second, mostly with the values the bar already has; a setter that
// changes nothing on screen therefore asks for no repaint. The scale is
// written one limit at a time, so the bar stores whatever it is given (even a
// minimum above the maximum for a moment) and only the drawing clamps.
#include <QColor>
#include <QWidget>
#include <cstdint>

class LedBar : public QWidget {
  Q_OBJECT

 public:
  explicit LedBar(QWidget* parent = nullptr);

  int32_t PositionMin() const { return min_; }
  int32_t PositionMax() const { return max_; }
  // Upper ends of the first and the second colour section, in scale units.
  int32_t SectionEnd1() const { return end1_; }
  int32_t SectionEnd2() const { return end2_; }
  // As written; the drawing clamps it to the scale.
  int32_t Position() const { return position_; }
  QColor SectionColor1() const { return colors_[0]; }
  QColor SectionColor2() const { return colors_[1]; }
  QColor SectionColor3() const { return colors_[2]; }
  bool Visible() const { return !isHidden(); }

  void SetPositionMin(int32_t value);
  void SetPositionMax(int32_t value);
  void SetSectionEnd1(int32_t value);
  void SetSectionEnd2(int32_t value);
  void SetPosition(int32_t value);
  void SetSectionColor1(const QColor& color);
  void SetSectionColor2(const QColor& color);
  void SetSectionColor3(const QColor& color);
  void SetVisible(bool visible) { setVisible(visible); }

  // Segments at the current width, and how many of them the position lights.
  int SegmentCount() const;
  int LitSegments() const;
  // The colour section (1, 2 or 3) a segment belongs to, by the value at its middle.
  int SectionOf(int segment) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetScaleValue(int32_t& field, int32_t value);
  void SetColor(int section, const QColor& color);
  int LitSegmentsAt(int32_t position) const;
  int InnerWidth() const;

  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t end1_ = 50;
  int32_t end2_ = 75;
  int32_t position_ = 0;
  QColor colors_[3];
};
