// The six tuning dialogs and the Tune In / Tune Out buttons.
#include <array>

#include "mainwindow/frmmain.h"
#include "program/windowset.h"
#include "tuning/gui/frmsintoniacable.h"
#include "tuning/gui/frmsintoniadtt.h"
#include "tuning/gui/frmsintoniaethout.h"
#include "tuning/gui/frmsintoniasat.h"
#include "tuning/gui/frmsintoniasatout.h"
#include "tuning/gui/frmsintoniatv.h"
#include "tuning/gui/tunecommand.h"
#include "tuning/planpicker.h"
#include "tuning/satellitetuning.h"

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
  // The plan dialogs' load reads the channel plans into the input and output
  // records (the plans' keys, the preselected lists of channel 0, the
  // satellite names), which the status display and the channel replies use
  // from the first read on: the same pickers do that when start-up loads them.
  recipe.recordsAtLoad.insert(QStringLiteral("frmSintoniaSAT"), [this] {
    tuning::SatellitePicker().Load(s_, s_.TransponderIniPath, s_.LanguageCode, s_.DecimalSeparator);
  });
  const std::array<std::pair<QString, tuning::PlanUser>, 3> plans = {{
      {QStringLiteral("frmSintoniaDTT"), tuning::PlanUser::TerrestrialInput},
      {QStringLiteral("frmSintoniaTV"), tuning::PlanUser::DvbtOutput},
      {QStringLiteral("frmSintoniaCable"), tuning::PlanUser::DvbcOutput},
  }};
  for (const auto& [name, user] : plans)
    recipe.recordsAtLoad.insert(name, [this, user] {
      tuning::PlanPicker().Load(s_, user, s_.TerrestrialIniPath, s_.LanguageCode, s_.DecimalSeparator);
    });
  // Made later, the dialogs read the plans for their own lists; the records
  // keep what they hold by then.
  recipe.keepRecords = [this](const std::function<void()>& loads) {
    const auto inputs = s_.Input;
    const auto outputs = s_.Output;
    loads();
    s_.Input = inputs;
    s_.Output = outputs;
  };
  DeferGroup(Group::Tuning, std::move(recipe));
  for (int i = 0; i < 2; ++i) {
    Wire(QStringLiteral("cmdTuneIn(%1)").arg(i), Group::Tuning, [this, i] { tune_->cmdTuneIn_Click(i); });
    Wire(QStringLiteral("cmdTuneOut(%1)").arg(i), Group::Tuning, [this, i] { tune_->cmdTuneOut_Click(i); });
  }
}
