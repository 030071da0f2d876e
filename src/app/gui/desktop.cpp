#include "app/gui/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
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

namespace {
bool AskYesNo(QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}
}  // namespace

bool MessageBoxNotifier::question(const QString& title, const QString& text) {
  return AskYesNo(QMessageBox::Question, title, text);
}

bool MessageBoxNotifier::warningQuestion(const QString& title, const QString& text) {
  return AskYesNo(QMessageBox::Warning, title, text);
}

QStringList DesktopNameFilters(const QString& filter) {
  // The description usually names its patterns already, in parentheses and
  // with commas; the toolkit reads the patterns from the last parentheses.
  static const QRegularExpression trailingList(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  QStringList out;
  for (const platform::FilterEntry& e : platform::ParseFileFilter(filter)) {
    QStringList patterns;
    for (const QString& p : e.patterns) patterns << (p == u"*.*" ? QStringLiteral("*") : p);
    QString description = e.description;
    description.remove(trailingList);
    if (description.isEmpty()) description = patterns.join(u' ');
    out << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return out;
}

namespace {
std::optional<QString> runFileDialog(const platform::FileRequest& r, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(QApplication::activeWindow(), r.title, r.startFolder);
  // The toolkit's own dialog, whatever the desktop offers: it speaks the
  // language chosen in the configurator, not the desktop's.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  // Opening takes whatever name is typed, as saving does: the commands end
  // silently on a name that is no file, and the picker must not refuse it
  // with a box of its own.
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = DesktopNameFilters(r.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dialog.selectNameFilter(filters[r.filterIndex - 1]);
  }
  if (!r.defaultExtension.isEmpty()) dialog.setDefaultSuffix(r.defaultExtension);
  if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front();
}
}  // namespace

std::optional<QString> DesktopFilePicker::open(const platform::FileRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> DesktopFilePicker::save(const platform::FileRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptSave);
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
