#pragma once
#include <QString>
#include <QStringList>

// One row of the edition table plus what every edition shares.
struct Edition {
  int BrandRow = 0;
  QString BrandName, AppTitle, CompanyName, PartnerCompanyName, MakerName, WebAddress, WebAddress2;
  QString NoticeYear;
  QString ProductName;
  QString ContactAddress;  // for connection failures nobody could name
  // The maker identities a unit may report in its VERSION reply.
  QStringList UnitIdentities;
  // Defaults of the remote-management account.
  QString ServerHost, ServerPort, ServerUser, ServerPassword;
};

// Rows other than 1..5 read as row 0.
Edition LoadEdition(int brandRow);
// The row this build was made for.
int BuildBrandRow();
