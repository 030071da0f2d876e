#include "configfiles/gui/frminfoconfig.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/filehelpers.h"
#include "configfiles/configrows.h"
#include "mainwindow/kit/flexgrid.h"
#include "state/capabilities.h"

frmInfoConfig::frmInfoConfig(AppState& state)
    : ModalDialog(state, QStringLiteral("frmInfoConfig"), Rules{.captionWithAppTitle = false}) {
  auto* layout = new QVBoxLayout(this);

  frameInput_ = new QGroupBox(this);
  frameInput_->setObjectName(QStringLiteral("frameInput"));
  auto* inputGrid = new QGridLayout(frameInput_);
  inputRows_ = configgui::AddRows(frameInput_, inputGrid, QStringLiteral("lblTuner"), 5, 3);
  inputGrid->setColumnStretch(1, 1);
  inputGrid->setColumnStretch(3, 1);
  layout->addWidget(frameInput_);

  frameOutput_ = new QGroupBox(this);
  frameOutput_->setObjectName(QStringLiteral("frameOutput"));
  auto* outputGrid = new QGridLayout(frameOutput_);
  outputRows_ = configgui::AddRows(frameOutput_, outputGrid, QStringLiteral("lblModulator"), 8, 4);
  outputGrid->setColumnStretch(1, 1);
  outputGrid->setColumnStretch(3, 1);
  layout->addWidget(frameOutput_);

  frameService_ = new QGroupBox(this);
  frameService_->setObjectName(QStringLiteral("frameService"));
  auto* serviceLayout = new QVBoxLayout(frameService_);
  gridService_ = new kit::FlexGrid(frameService_);
  gridService_->setObjectName(QStringLiteral("gridService"));
  gridService_->setFixedSize(640, 200);
  serviceLayout->addWidget(gridService_);
  layout->addWidget(frameService_);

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
  configgui::SetUpServiceGrid(gridService_, {5, 1});
}

void frmInfoConfig::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  frameService_->setTitle(GetLangString(lc, 74));
  cmdExit_->setText(GetLangString(lc, 76));
  gridService_->SetTextMatrix(0, 0, GetLangString(lc, 78));
  gridService_->SetTextMatrix(0, 1, GetLangString(lc, 79));
  // Values and captions follow the language and the file's kinds.
  FillValues();
}

void frmInfoConfig::FillValues() {
  const LoadedConfigRecord& r = s_.LoadedConfig;
  const configrows::Context ctx{s_.LanguageCode, s_.DecimalSeparator, s_.SoftwareVersion};
  configgui::ShowFrame(frameInput_, inputRows_, configrows::InputFrame(r, Tuner, ctx));
  configgui::ShowFrame(frameOutput_, outputRows_,
                       configrows::OutputFrame(r, Modulatore, configrows::OutputLayout::Viewer, r.OutFrequency,
                                               r.OutChannelName, ctx));
  configgui::FillServiceGrid(gridService_, configrows::ServiceLines(r.Services, InHotelMode(s_),
                                                                    s_.ParentalEnabled != 0, 2, s_.LanguageCode));
}

void frmInfoConfig::cmdExit_Click() { done(QDialog::Rejected); }
