// The six tuning dialogs and the Tune In / Tune Out buttons.
#include "mainwindow/frmmain.h"
#include "program/windowset.h"
#include "tuning/gui/frmsintoniacable.h"
#include "tuning/gui/frmsintoniadtt.h"
#include "tuning/gui/frmsintoniaethout.h"
#include "tuning/gui/frmsintoniasat.h"
#include "tuning/gui/frmsintoniasatout.h"
#include "tuning/gui/frmsintoniatv.h"
#include "tuning/gui/tunecommand.h"
#include "tuning/planrecords.h"

void WindowSet::AddTuning() {
  GroupRecipe recipe;
  recipe.names = {QStringLiteral("frmSintoniaSAT"),   QStringLiteral("frmSintoniaDTT"),
                QStringLiteral("frmSintoniaTV"),    QStringLiteral("frmSintoniaCable"),
                QStringLiteral("frmSintoniaSATout"), QStringLiteral("frmSintoniaETHout")};
  recipe.make = [this] {
    TuneCommand::Dialogs d;
    d.satelliteInput = &AddDialog(std::make_unique<frmSintoniaSAT>(s_));
    d.terrestrialInput = &AddDialog(std::make_unique<frmSintoniaDTT>(s_));
    d.dvbtOutput = &AddDialog(std::make_unique<frmSintoniaTV>(s_));
    d.dvbcOutput = &AddDialog(std::make_unique<frmSintoniaCable>(s_));
    d.dvbsOutput = &AddDialog(std::make_unique<frmSintoniaSATout>(s_));
    d.ipOutput = &AddDialog(std::make_unique<frmSintoniaETHout>(s_));
    tune_ = std::make_unique<TuneCommand>(s_, *main_, d);
  };
  DeferGroup(Group::Tuning, std::move(recipe));
  // The status display and the channel replies name frequencies through the
  // plans in the records from the first read on, opened dialog or not: start-up
  // reads them where the plan dialogs load.
  app_.AddLoadStep(QStringLiteral("frmSintoniaSAT"), [this] { tuning::LoadPlanRecords(s_); });
  for (int i = 0; i < 2; ++i) {
    Wire(QStringLiteral("cmdTuneIn(%1)").arg(i), Group::Tuning, [this, i] { tune_->cmdTuneIn_Click(i); });
    Wire(QStringLiteral("cmdTuneOut(%1)").arg(i), Group::Tuning, [this, i] { tune_->cmdTuneOut_Click(i); });
  }
}
