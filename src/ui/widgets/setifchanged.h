#pragma once
// Setters for what the status display writes five times a second, mostly
// with the value a control already has. Each writes only a changed value and
// says whether it did, so a refresh of unchanged records costs Qt no repaint
// and no new layout. (Some Qt setters already ignore an equal value, but not
// all: a button's icon, for one, is repainted and relaid out on every call.)
#include <QString>

class QAbstractButton;
class QAction;
class QLabel;
class QWidget;

namespace ifchanged {

bool SetText(QLabel* label, const QString& text);
// A control hidden or shown from code: an explicit state of its own, which
// a hidden parent does not change (the panel of a tab that is not shown).
bool SetVisible(QWidget* widget, bool visible);
bool SetVisible(QAction* action, bool visible);
bool SetEnabled(QAction* action, bool enabled);
// A picture of the IconList by number; the button remembers the number.
bool SetPicture(QAbstractButton* button, int picture);
bool SetWindowTitle(QWidget* window, const QString& title);
bool SetMinimumWidth(QWidget* widget, int width);

// The picture number SetPicture gave the button, 0 before any.
int PictureOf(const QAbstractButton* button);

}  // namespace ifchanged
