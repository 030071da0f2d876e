#pragma once
// A top-level window drawn as a whole with one alpha value. Once layered it
// shows nothing until the first alpha is set, so a window that fades in never
// flashes opaque before its first step.
class QWidget;

class WindowLayer {
 public:
  explicit WindowLayer(QWidget& window) : window_(window) {}

  void MakeLayered();
  // 0 transparent .. 255 opaque; values outside are clamped. Ignored until
  // the window is layered.
  void SetAlpha(int alpha);

  bool IsLayered() const { return layered_; }
  // The alpha last set, -1 while none has been.
  int Alpha() const { return alpha_; }

 private:
  QWidget& window_;
  bool layered_ = false;
  int alpha_ = -1;
};
