#pragma once
// The Serial menu's choice of a port, apart from the menu itself.
#include "state/appstate.h"
#include "link/devicereset.h"
#include "link/linkviews.h"
#include "link/seriallink.h"
#include "link/tcplink.h"

// Item i of the Serial menu was chosen (by the user, the first activation,
// the port move or the way back from the Remote command): 1..16 connects to
// COM i, 0 drops the serial link. Other values change nothing.
void SelectSerialPort(AppState& s, SerialLink& serial, TcpLink& tcp, SerialMenuView& view, int i);
