#pragma once
// The routing commands' view of the windows: the main window's status bar and
// service buttons, the two options dialogs, the Yes / No question and the end
// of the run.
#include "services/routingcommands.h"
#include "ui/mainwindowhost.h"

class frmChannel;
class frmChannelHotel;

class MainRoutingView final : public RoutingView {
 public:
  // Everything given must outlive the view.
  MainRoutingView(MainWindowHost& main, frmChannel& channel, frmChannelHotel& hotel);

  void SetStatusMessage(const QString& text) override;
  void SetAddServiceEnabled(int16_t input, bool enabled) override;
  void SetRemoveServiceEnabled(int16_t output, bool enabled) override;
  void SetRemoveAllServiceEnabled(int16_t output, bool enabled) override;
  bool RemoveAllServiceEnabled(int16_t output) const override;
  uint32_t HighlightColour() const override;
  ServiceOptionsResult ShowServiceDialog(const ServiceDialogRequest& request) override;
  bool AskYesNo(const QString& title, const QString& prompt) override;
  bool RunEnding() const override;
  void ActivateMain() override;

 private:
  MainWindowHost& main_;
  frmChannel& channel_;
  frmChannelHotel& hotel_;
};
