#pragma once

#include <QByteArray>
#include <QString>

// Detached signatures in the format of minisign (Ed25519): a maintainer signs each file put
// on the update server, and the program accepts a downloaded file only when its signature
// was made with the publisher's key and names that file.
namespace assinatura {

// True when `assinatura` (the text of "<file>.minisig") is a valid signature of the file at
// `arquivo` by `chavePublica` (the base64 line of the publisher's .pub file), and its trusted
// comment names `nomeArquivo` ("file:<name>"). Both forms minisign writes are accepted: the
// file itself signed, or its BLAKE2b-512 hash. Anything malformed is simply not valid.
bool confere(const QString& arquivo, const QByteArray& assinatura, const QString& chavePublica,
             const QString& nomeArquivo);

}  // namespace assinatura
