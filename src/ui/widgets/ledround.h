#pragma once
// A round indicator LED: lit or unlit, each state with its own colour.
//
// The status display switches LEDs and rewrites their lit colour on every
// tick; only a change that alters what is shown asks for a repaint (a new lit
// colour on an unlit LED, for instance, waits until it is lit).
#include <QColor>
#include <QWidget>

class LedRound : public QWidget {
  Q_OBJECT

 public:
  explicit LedRound(QWidget* parent = nullptr);

  bool Lit() const { return lit_; }
  QColor LitColor() const { return litColor_; }
  QColor UnlitColor() const { return unlitColor_; }
  bool Visible() const { return !isHidden(); }
  // The colour the LED shows now.
  QColor ShownColor() const { return lit_ ? litColor_ : unlitColor_; }

  void SetLit(bool lit);
  void SetLitColor(const QColor& color);
  void SetUnlitColor(const QColor& color);
  void SetVisible(bool visible) { setVisible(visible); }

  QSize sizeHint() const override { return {16, 16}; }
  QSize minimumSizeHint() const override { return {8, 8}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool lit_ = false;
  QColor litColor_{70, 200, 90};
  QColor unlitColor_{22, 70, 34};
};
