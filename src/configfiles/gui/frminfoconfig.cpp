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
  // The input, output, CAM and old-form NIT fields start from zero; the
  // output's channel names, the lists and the generator's fields stay.
  LoadedConfigRecord& r = s_.LoadedConfig;
  LoadedConfigRecord fresh;
  fresh.OutChannelName = r.OutChannelName;
  fresh.OutChannelNameB = r.OutChannelNameB;
  fresh.OriginalNetworkId = r.OriginalNetworkId;
  fresh.PrivateData = r.PrivateData;
  fresh.NetworkId = r.NetworkId;
  fresh.TransportId = r.TransportId;
  fresh.NetworkName = r.NetworkName;
  fresh.Services = std::move(r.Services);
  fresh.CamAudio = std::move(r.CamAudio);
  r = std::move(fresh);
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
  configgui::ShowFrame(input_.box, input_.rows, configrows::InputFrame(r, Tuner, ctx));
  configgui::ShowFrame(output_.box, output_.rows,
                       configrows::OutputFrame(r, Modulatore, configrows::OutputLayout::Viewer, r.OutFrequency,
                                               r.OutChannelName, ctx));
  configgui::FillServiceGrid(services_.grid, configrows::ServiceLines(r.Services, InHotelMode(s_),
                                                                    s_.ParentalEnabled != 0, 2, s_.LanguageCode));
}

void frmInfoConfig::cmdExit_Click() { done(QDialog::Rejected); }
