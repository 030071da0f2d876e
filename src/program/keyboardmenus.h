#pragma once
// The menu bar from the keyboard as on the original desktop, whatever the
// widget style: Alt alone (and F10) highlights the first menu of the bar,
// the arrows move along it, Enter or Down opens the highlighted menu. Alt
// alone needs the application's style (program/desktopstyle.h).

class QMainWindow;

// F10 in the window does what Alt alone does to its menu bar.
void EnableMenuBarKey(QMainWindow& window);
