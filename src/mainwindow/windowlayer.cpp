#include "mainwindow/windowlayer.h"

#include <QWidget>
#include <algorithm>

void WindowLayer::MakeLayered() {
  layered_ = true;
  alpha_ = -1;
  window_.setWindowOpacity(0.0);
}

void WindowLayer::SetAlpha(int alpha) {
  // Like the platform's layered attributes, an alpha means nothing to a
  // window that is not layered.
  if (!layered_) return;
  alpha_ = std::clamp(alpha, 0, 255);
  // Qt keeps the opacity in eight bits and truncates: nudge the value so the
  // stored step is the alpha itself and not the one below it.
  window_.setWindowOpacity(std::min(1.0, (alpha_ + 0.25) / 255.0));
}
