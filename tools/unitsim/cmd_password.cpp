// The access password: while one is set and nobody has signed in, the unit
// refuses every command that would change it (see ChangesUnit). A lost
// password is recovered with the unlock code that belongs to the seed.
#include "app/cp1252.h"
#include "handlers.h"

namespace unitsim {

namespace {

constexpr qsizetype kMaxPasswordLength = 32;

QString Secret(const CommandLine& c) { return cp1252::decode(c.rest); }

// An empty password takes the password away.
Reply SetPassword(UnitContext& ctx, const CommandLine& c) {
  const QString password = Secret(c);
  if (password.size() > kMaxPasswordLength) return Error();
  ctx.s.password.password = password;
  ctx.s.password.signedIn = !password.isEmpty();
  return Ok();
}

Reply VerifyPassword(UnitContext& ctx, const CommandLine& c) {
  PasswordState& p = ctx.s.password;
  if (!p.password.isEmpty() && Secret(c) != p.password) return Error();
  p.signedIn = !p.password.isEmpty();
  return Ok();
}

Reply SetRestorePassword(UnitContext& ctx, const CommandLine& c) {
  PasswordState& p = ctx.s.password;
  if (p.unlockCode.isEmpty() || Secret(c).trimmed().compare(p.unlockCode, Qt::CaseInsensitive) != 0) return Error();
  p.password.clear();
  p.signedIn = false;
  return Ok();
}

Reply GetRestorePassword(UnitContext& ctx, const CommandLine& c) {
  if (c.hasRest) return Error();
  const PasswordState& p = ctx.s.password;
  return OkFields({Num(ctx.s.accessFree() ? 1 : 0), Num(p.password.isEmpty() ? 0 : 1), Text(p.seed)});
}

}  // namespace

void AddPasswordCommands(CommandTable& table) {
  table.insert("SETPASSWORD", &SetPassword);
  table.insert("VERIFYPASSWORD", &VerifyPassword);
  table.insert("SETRESTOREPASSWORD", &SetRestorePassword);
  table.insert("GETRESTOREPASSWORD", &GetRestorePassword);
}

}  // namespace unitsim
