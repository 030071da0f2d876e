/*
 * LoadEdition reads the embedded edition.ini. If that resource cannot be opened, every text field
 * is empty and only BrandRow is set. Row-specific names come from section "rowN", while shared
 * fields come from the edition, unit and server sections. For example, brandRow 7 reads section
 * row0 but keeps BrandRow 7.
 */
#include "app/edition.h"

#include <QFile>

#include "app/inifile.h"

Edition LoadEdition(int brandRow) {
  QFile f(QStringLiteral(":/edition.ini"));
  const IniDocument doc = f.open(QIODevice::ReadOnly) ? IniDocument::parse(f.readAll()) : IniDocument{};
  const int row = (brandRow >= 1 && brandRow <= 5) ? brandRow : 0;
  const QString sec = QStringLiteral("row%1").arg(row);
  const auto get = [&doc](const QString& section, const char* key) {
    return doc.value(section, QLatin1String(key)).value_or(QString());
  };
  Edition e;
  e.BrandRow = brandRow;
  e.BrandName = get(sec, "BrandName");
  e.AppTitle = get(sec, "AppTitle");
  e.CompanyName = get(sec, "CompanyName");
  e.PartnerCompanyName = get(sec, "PartnerCompanyName");
  e.WebAddress = get(sec, "WebAddress");
  e.WebAddress2 = get(sec, "WebAddress2");
  e.MakerName = get(QStringLiteral("edition"), "MakerName");
  e.NoticeYear = get(QStringLiteral("edition"), "NoticeYear");
  e.ProductName = get(QStringLiteral("edition"), "ProductName");
  e.ContactAddress = get(QStringLiteral("edition"), "ContactAddress");
  for (const char* key : {"identity1", "identity2"}) {
    const QString id = get(QStringLiteral("unit"), key);
    // Only identities that are present and non-empty are kept, so the list holds zero to two
    // names.
    if (!id.isEmpty()) e.UnitIdentities << id;
  }
  e.ServerHost = get(QStringLiteral("server"), "host");
  e.ServerPort = get(QStringLiteral("server"), "port");
  e.ServerUser = get(QStringLiteral("server"), "user");
  e.ServerPassword = get(QStringLiteral("server"), "password");
  return e;
}

int BuildBrandRow() { return CONFIGURATOR_BRAND_ROW; }

// Assigning to the base copies only the EditionBrand part; product, unit and server fields stay
// behind.
void UseEdition(EditionBrand& brand, const Edition& edition) { brand = edition; }
