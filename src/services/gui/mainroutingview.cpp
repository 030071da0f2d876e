/*
 * Carries out the routing commands' requests by passing each one on to the main window host, the
 * platform notifier or one of the two service options dialogs. The view keeps no state of its own
 * beyond the three references it was given. A service dialog request first fills the chosen
 * dialog's selection members, then shows it modally, then reads the dialog's result back.
 */
#include "services/gui/mainroutingview.h"

#include <QApplication>
#include <QPalette>

#include "app/platform.h"
#include "services/gui/frmchannel.h"

MainRoutingView::MainRoutingView(MainWindowHost& main, frmChannel& channel, frmChannelHotel& hotel)
    : main_(main), channel_(channel), hotel_(hotel) {}

void MainRoutingView::SetStatusMessage(const QString& text) { main_.SetStatusMessage(text); }

void MainRoutingView::SetAddServiceEnabled(int16_t input, bool enabled) {
  main_.SetChannelButtonEnabled(ChannelButton::AddService, input, enabled);
}

void MainRoutingView::SetRemoveServiceEnabled(int16_t output, bool enabled) {
  main_.SetChannelButtonEnabled(ChannelButton::RemoveService, output, enabled);
}

void MainRoutingView::SetRemoveAllServiceEnabled(int16_t output, bool enabled) {
  main_.SetChannelButtonEnabled(ChannelButton::RemoveAllService, output, enabled);
}

bool MainRoutingView::RemoveAllServiceEnabled(int16_t output) const {
  return main_.ChannelButtonEnabled(ChannelButton::RemoveAllService, output & 1);
}

// QRgb carries alpha in its top byte; the mask keeps only red, green and blue, so an opaque
// 0xFF3399FF comes back as 0x3399FF.
uint32_t MainRoutingView::HighlightColour() const {
  return static_cast<uint32_t>(QApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb()) &
         0xFFFFFFu;
}

ServiceOptionsResult MainRoutingView::ShowServiceDialog(const ServiceDialogRequest& request) {
  // The request's Hotel flag picks the position twin; otherwise the LCN twin is used, and both
  // share the base members set below.
  ServiceOptionsDialog& dialog = request.Hotel ? static_cast<ServiceOptionsDialog&>(hotel_) : channel_;
  dialog.ChannelSelectList = request.ChannelSelectList;
  dialog.ChannelSelectService = request.ChannelSelectService;
  dialog.Opened = request.Picked;
  // The result is read only after ShowModal returns, so it holds whatever the dialog's Change or
  // Cancel left in its members.
  main_.ShowModal(dialog);
  return dialog.Result();
}

bool MainRoutingView::AskYesNo(const QString& title, const QString& prompt) {
  return platform::notifier().question(title, prompt);
}

bool MainRoutingView::RunEnding() const { return main_.RunEnding(); }

void MainRoutingView::ActivateMain() { main_.Activate(); }
