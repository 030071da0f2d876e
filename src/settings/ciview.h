#pragma once
// The CI slot view as data: the module key, the table of known modules and
// every label of the window, from one slot's record. Rebuilt whole on each
// refresh tick.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/appstate.h"
#include "settings/selector.h"

namespace settings {

struct KnownCam {
  QString key;           // Manufacturer_ManufacturerId_DeviceId_ModuleName
  QString friendlyName;  // never shown for entry 1
};
// The 23 entries of imgCAM in order; entry 1 (index 0) stands for no module
// and gives its picture to modules not in the table.
const std::vector<KnownCam>& KnownCams();
constexpr int kUnknownCamPicture = 1;

// Upper-case hexadecimal, at least four digits, never cut; a negative value
// as its 32-bit pattern.
QString CamHex(int32_t value);
QString CamModuleKey(const CiSlotRecord& slot);
// The 1-based entry whose key equals `key` exactly, or nothing.
std::optional<int> FindKnownCam(const QString& key);

bool CiSlotReady(const CiSlotRecord& slot);

struct CiSlotView {
  bool ready = false;
  QString trueName;          // lblTrueName: friendly name, text 200 or text 89
  std::optional<int> picture;  // imgModule, shown; nothing: no picture, hidden
  QString support;           // lblSupport
  QString manufacturer, manufacturerId, deviceId, linkBufferSize, application;  // the five lines
  QString name;              // lblName
  QString caIds;             // lblCAID: each id and a blank
  // When not ready the lines above are empty and hidden with the headings.
  bool operator==(const CiSlotView&) const = default;
};

CiSlotView ComputeCiSlotView(const AppState& s, int index);

// The slot an entry of the CI menu opens: cmdCamInfo, cmdCamConfig and the A
// entries slot 0, the B entries slot 1; -1 for any other name.
int CiMenuSlot(const QString& entryName);

// lblTitle, the four headings, cmdClose; the window's title is fixed.
std::vector<NamedText> CiViewCaptions(const QString& lang);
constexpr const char* kCiViewTitle = "Common Interface Module";
// The openers' status line, text 187 and " ...".
QString CiViewStatusText(const QString& lang);

}  // namespace settings
