#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace mod_Arquivos {

// The entries of a folder one by one, in the order the system keeps them, as the system's
// directory search gives them: nothing is listed ahead, so a folder of any size costs the
// same memory. "." and ".." are left out.
class LeituraPasta {
 public:
  struct Entrada {
    QString nome;
    bool pasta = false;
  };

  // Throws Falha when the folder cannot be read (missing, not a folder, no permission).
  explicit LeituraPasta(const QString& pasta);
  ~LeituraPasta();
  LeituraPasta(const LeituraPasta&) = delete;
  LeituraPasta& operator=(const LeituraPasta&) = delete;

  // The next entry, or nothing at the end.
  std::optional<Entrada> proxima();

 private:
  struct Estado;
  std::unique_ptr<Estado> estado_;
};

// Whether the name matches "*.JPG" as Windows matches it: without regard to case.
bool fNomeJpg(const QString& nome);

// Whether the text names a file of the folder itself: not empty, not "." or "..", without a
// separator that would reach another folder.
bool fNomeSimples(const QString& nome);

}  // namespace mod_Arquivos
