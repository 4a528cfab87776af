#pragma once

#include <cstring>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root passes over file permissions; while this lives, the test's thread does not, so a
// read-only file or folder is read-only for it too. Nothing changes for another user.
class SemPoderSobrePermissoes {
 public:
  SemPoderSobrePermissoes() {
    if (syscall(SYS_capget, &cabecalho_, salvo_) != 0) return;
    __user_cap_data_struct reduzido[2];
    std::memcpy(reduzido, salvo_, sizeof reduzido);
    reduzido[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    ok_ = syscall(SYS_capset, &cabecalho_, reduzido) == 0;
  }
  ~SemPoderSobrePermissoes() {
    if (ok_) syscall(SYS_capset, &cabecalho_, salvo_);
  }
  SemPoderSobrePermissoes(const SemPoderSobrePermissoes&) = delete;
  SemPoderSobrePermissoes& operator=(const SemPoderSobrePermissoes&) = delete;
  bool ok() const { return ok_; }

 private:
  __user_cap_header_struct cabecalho_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct salvo_[2]{};
  bool ok_ = false;
};
