/*
 * Builds and fills the configuration viewer: an input frame of five rows in columns of three and
 * an output frame of eight rows in columns of four, neither with a step picture, then the service
 * grid and a right-aligned Exit. It keeps no run state; RefreshLanguage sets the captions and
 * FillValues redraws everything from the loaded record.
 */
#include "configfiles/gui/frminfoconfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/filehelpers.h"
#include "configfiles/configrows.h"
#include "ui/kit/flexgrid.h"
#include "state/capabilities.h"

frmInfoConfig::frmInfoConfig(AppState& state)
    : ModalDialog(state, QStringLiteral("frmInfoConfig"), Rules{.captionWithAppTitle = false}) {
  auto* layout = new QVBoxLayout(this);

  input_ = configgui::AddRowsFrame(this, layout, QStringLiteral("frameInput"), QStringLiteral("lblTuner"), 5, 3);
  output_ = configgui::AddRowsFrame(this, layout, QStringLiteral("frameOutput"), QStringLiteral("lblModulator"), 8, 4);
  services_ = configgui::AddServiceFrame(this, layout);

  auto* bottom = new QHBoxLayout;
  cmdExit_ = kit::CommandButton(this, QStringLiteral("cmdExit"));
  bottom->addStretch(1);
  bottom->addWidget(cmdExit_);
  layout->addLayout(bottom);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdExit_, &QPushButton::clicked, this, &frmInfoConfig::cmdExit_Click);
}

frmInfoConfig::~frmInfoConfig() = default;

QString frmInfoConfig::DesignCaption() const { return QStringLiteral("Info Config"); }

void frmInfoConfig::Form_Load() {
  // The loaded-configuration record starts afresh with the run's state, not
  // here: a window made when first needed leaves it as the run has it.
  configgui::SetUpServiceGrid(services_.grid, {5, 1});
}

void frmInfoConfig::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  configgui::ServiceCaptions(services_, lc);
  cmdExit_->setText(GetLangString(lc, 76));
  // Values and captions follow the language and the file's kinds.
  FillValues();
}

void frmInfoConfig::FillValues() {
  const LoadedConfigRecord& r = s_.LoadedConfig;
  const configrows::Context ctx{s_.LanguageCode, s_.DecimalSeparator, s_.SoftwareVersion};
  // The frames follow the Tuner and Modulatore strings the caller set, not the unit's own kinds,
  // and show output A's frequency and name only.
  configgui::ShowFrame(input_.box, input_.rows, configrows::InputFrame(r, Tuner, ctx));
  configgui::ShowFrame(output_.box, output_.rows,
                       configrows::OutputFrame(r, Modulatore, configrows::OutputLayout::Viewer, r.OutFrequency,
                                               r.OutChannelName, ctx));
  // Two service columns, matching the grid from Form_Load.
  configgui::FillServiceGrid(services_.grid, configrows::ServiceLines(r.Services, InHotelMode(s_),
                                                                    s_.ParentalEnabled != 0, 2, s_.LanguageCode));
}

void frmInfoConfig::cmdExit_Click() { done(QDialog::Rejected); }
