// Service routing: the two options dialogs, the routing commands and their
// view of the windows, and the main window's trees and service buttons wired
// to the commands.
#include <QString>
#include <memory>

#include "mainwindow/frmmain.h"
#include "program/windowset.h"
#include "services/gui/frmchannel.h"
#include "services/gui/mainroutingview.h"
#include "services/gui/treewidgetadapter.h"
#include "services/routingcommands.h"

// The trees and service buttons are connected at once, but each handler reaches the commands
// through Routing(), which makes the group on the first event.
void WindowSet::AddRoutingWindows() {
  DeferGroup(Group::Routing,
             {.names = {QStringLiteral("frmChannel"), QStringLiteral("frmChannelHotel")}, .make = [this] {
                channel_ = &AddDialog(std::make_unique<frmChannel>(s_));
                channelHotel_ = &AddDialog(std::make_unique<frmChannelHotel>(s_));
                routingView_ = std::make_unique<MainRoutingView>(*main_, *channel_, *channelHotel_);
                routing_ = std::make_unique<RoutingCommands>(s_, main_->Trees(), *routingView_);
              }});

  // The trees' events reach the commands from the first one on; the group is
  // made then.
  const auto routing = [this]() -> RoutingCommands& { return Routing(); };
  // c runs over the two tree pairs, 0 and 1, each with an input and an output tree of the main
  // window.
  for (int16_t c = 0; c < 2; ++c) {
    TreeWidgetAdapter& input = main_->InputTreeAdapter(c);
    // The adapters belong to the main window, which also holds the connections, so they exist
    // before the group is made.
    QObject::connect(&input, &TreeWidgetAdapter::NodeClicked, main_.get(),
                     [routing, c](int16_t place) { routing().TreeViewInput_NodeClick(c, place); });
    QObject::connect(&input, &TreeWidgetAdapter::MouseUp, main_.get(),
                     [routing, c](int button, int shift, QPoint) { routing().TreeViewInput_MouseUp(c, button, shift); });
    QObject::connect(&input, &TreeWidgetAdapter::DoubleClicked, main_.get(),
                     [routing, c] { routing().TreeViewInput_DblClick(c); });
    QObject::connect(&input, &TreeWidgetAdapter::NodeCollapsed, main_.get(),
                     [routing, c](int16_t place) { routing().TreeViewInput_Collapse(c, place); });

    TreeWidgetAdapter& output = main_->OutputTreeAdapter(c);
    QObject::connect(&output, &TreeWidgetAdapter::MouseUp, main_.get(),
                     [routing, c, &output](int button, int shift, QPoint point) {
                       // The hit test is done when the event comes; output is held by reference,
                       // and both the adapter and the connection belong to the main window.
                       routing().TreeViewOutput_MouseUp(c, button, shift, output.HitTest(point));
                     });
    QObject::connect(&output, &TreeWidgetAdapter::DoubleClicked, main_.get(),
                     [routing, c] { routing().TreeViewOutput_DblClick(c); });
    QObject::connect(&output, &TreeWidgetAdapter::NodeCollapsed, main_.get(),
                     [routing, c](int16_t place) { routing().TreeViewOutput_Collapse(c, place); });

    // Control names carry the pair's index: for c = 1, "cmdAddService(1)".
    const QString index = QStringLiteral("(%1)").arg(c);
    // The plain Wire is enough here, since routing() makes the group before the command runs.
    Wire(QStringLiteral("cmdAddService") + index, [routing, c] { routing().cmdAddService_Click(c); });
    Wire(QStringLiteral("cmdRemoveService") + index, [routing, c] { routing().cmdRemoveService_Click(c); });
    Wire(QStringLiteral("cmdRemoveAllService") + index, [routing, c] { routing().cmdRemoveAllService_Click(c); });
  }
}
