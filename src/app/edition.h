#pragma once
#include <QString>
#include <QStringList>

// What the run keeps of its edition: the brand row and the names and
// addresses shown to the user. The state's brand globals are this record.
struct EditionBrand {
  int BrandRow = 1;
  QString BrandName, AppTitle, CompanyName, PartnerCompanyName, MakerName, WebAddress, WebAddress2;
  QString NoticeYear;
};

// One row of the edition table plus what every edition shares.
struct Edition : EditionBrand {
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
// Copies the edition's brand into the state (or any other brand holder): the
// one place the brand row reaches the run.
void UseEdition(EditionBrand& brand, const Edition& edition);
