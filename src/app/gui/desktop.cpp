#include "app/gui/desktop.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QWidget>

void MessageBoxNotifier::information(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void MessageBoxNotifier::critical(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool DesktopLauncher::open(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (!url.isLocalFile() && scheme != u"http" && scheme != u"https") return false;
  return QDesktopServices::openUrl(url);
}

void CenterForm(QWidget* window, const QWidget* reference) {
  const QRect r = reference->frameGeometry();
  const QRect w = window->frameGeometry();
  window->move(r.left() + (r.width() - w.width()) / 2, r.top() + (r.height() - w.height()) / 2);
}

void DisableCloseButton(QWidget* window) {
  Qt::WindowFlags f = window->windowFlags();
  f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  f &= ~Qt::WindowCloseButtonHint;
  window->setWindowFlags(f);
}
