/*
 * Seals text with libsodium's secretbox under a random key kept in a per-user file, and writes the
 * result as kPrefix followed by Base64 of the nonce and the sealed bytes. protect creates the key
 * file when none can be opened, while unprotect only reads it, so opening a value never makes a
 * key. Both wipe the key and their clear-text copies after use.
 */
#include "app/secretstore.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <array>

#include "app/filewrite.h"

namespace secretstore {
namespace {
constexpr char kPrefix[] = "sbx1:";
using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

bool initSodium() {
  // sodium_init runs once, and its outcome is kept for all later calls.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

bool readKey(Key& key, bool create) {
  const QString path = keyFilePath();
  QFile f(path);
  if (f.open(QIODevice::ReadOnly)) {
    // One byte more than a key is read, so a longer file fails the size check just as a shorter
    // one does, and a file of the wrong size is never replaced.
    const QByteArray bytes = f.read(key.size() + 1);
    if (bytes.size() != static_cast<qsizetype>(key.size())) return false;
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return true;
  }
  if (!create) return false;
  QDir().mkpath(QFileInfo(path).absolutePath());
  randombytes_buf(key.data(), key.size());
  // A key that did not reach the disk whole would seal a password that no
  // later run can open.
  QByteArray bytes(reinterpret_cast<const char*>(key.data()), static_cast<qsizetype>(key.size()));
  const bool stored = filewrite::ReplaceWholeFile(path, bytes, 0600, nullptr);
  sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
  if (!stored) sodium_memzero(key.data(), key.size());
  return stored;
}
}  // namespace

QString keyFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/configurator/secret.key");
}

QString protect(const QString& clear) {
  Key key{};
  if (!initSodium() || !readKey(key, true)) return QString();
  QByteArray plain = clear.toUtf8();
  // The box is the nonce followed by MAC and ciphertext: a 5-byte text gives the nonce and MAC
  // sizes plus 5.
  QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(box.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.constData()),
                        static_cast<unsigned long long>(plain.size()), nonce, key.data());
  sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
  sodium_memzero(key.data(), key.size());
  return QLatin1String(kPrefix) + QString::fromLatin1(box.toBase64());
}

std::optional<QString> unprotect(const QString& stored) {
  if (!stored.startsWith(QLatin1String(kPrefix))) return std::nullopt;
  // sizeof kPrefix counts the terminating NUL, so one less skips exactly the prefix characters.
  const auto decoded = QByteArray::fromBase64Encoding(stored.mid(int(sizeof kPrefix) - 1).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  const QByteArray& box = *decoded;
  const qsizetype head = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  Key key{};
  if (box.size() < head || !initSodium() || !readKey(key, false)) return std::nullopt;
  QByteArray plain(box.size() - head, '\0');
  const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
  // The length passed includes the MAC; a box shorter than nonce plus MAC was turned away above,
  // so plain's size is never negative.
  const int rc = crypto_secretbox_open_easy(
      reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
      static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce, key.data());
  sodium_memzero(key.data(), key.size());
  if (rc != 0) return std::nullopt;
  QString clear = QString::fromUtf8(plain);
  sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
  return clear;
}
}  // namespace secretstore
