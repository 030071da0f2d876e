#include "mainwindow/frmmain.h"
#include "program/windowset.h"
#include "tuning/gui/frmsintoniacable.h"
#include "tuning/gui/frmsintoniadtt.h"
#include "tuning/gui/frmsintoniaethout.h"
#include "tuning/gui/frmsintoniasat.h"
#include "tuning/gui/frmsintoniasatout.h"
#include "tuning/gui/frmsintoniatv.h"
#include "tuning/gui/tunecommand.h"

void WindowSet::AddTuning() {
  // Made at once: their load reads the channel-plan files into the input and
  // output records, whose plan names the status display shows from the first read.
  TuneCommand::Dialogs d;
  d.satelliteInput = &AddDialog(std::make_unique<frmSintoniaSAT>(s_));
  d.terrestrialInput = &AddDialog(std::make_unique<frmSintoniaDTT>(s_));
  d.dvbtOutput = &AddDialog(std::make_unique<frmSintoniaTV>(s_));
  d.dvbcOutput = &AddDialog(std::make_unique<frmSintoniaCable>(s_));
  d.dvbsOutput = &AddDialog(std::make_unique<frmSintoniaSATout>(s_));
  d.ipOutput = &AddDialog(std::make_unique<frmSintoniaETHout>(s_));
  tune_ = std::make_unique<TuneCommand>(s_, app_, *main_, d);
  for (int i = 0; i < 2; ++i) {
    Wire(QStringLiteral("cmdTuneIn(%1)").arg(i), [this, i] { tune_->cmdTuneIn_Click(i); });
    Wire(QStringLiteral("cmdTuneOut(%1)").arg(i), [this, i] { tune_->cmdTuneOut_Click(i); });
  }
}
