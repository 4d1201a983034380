/*
 * Asks the password database for the login name and Qt for the documents folder.
 */
#include "platform/usuario.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

namespace plataforma {

QString Nombredeusuario() {
  long sugerido = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit.
  std::vector<char> memoria(sugerido > 0 ? std::size_t(sugerido) : 16384);
  passwd entrada{};
  passwd* hallado = nullptr;
  // An unknown user id returns 0 with `hallado` null, so both are tested. The name points into
  // `memoria` and is copied before that goes.
  if (getpwuid_r(geteuid(), &entrada, memoria.data(), memoria.size(), &hallado) != 0 || !hallado ||
      !hallado->pw_name)
    return {};
  return QString::fromLocal8Bit(hallado->pw_name);
}

std::string Carpetadedocumentos() {
  QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) carpeta = QDir::homePath();
  std::string r = carpeta.toStdString();
  if (!r.empty() && r.back() != '/') r += '/';
  return r;
}

}  // namespace plataforma
