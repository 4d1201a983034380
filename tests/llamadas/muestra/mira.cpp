// Looks at a name past the seam, as a new line in durable/ or app/ would
// make them: each is named by what the object calls, an inline test by the
// call it makes.
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QString>
#include <boost/filesystem.hpp>
#include <filesystem>

#define MIRAR(ruta, estado) lstat(ruta, estado)

int Mira(const char* ruta) {
  struct stat estado;
  int r = MIRAR(ruta, &estado);                                   // lstat, through a macro
  r += fstat(r, &estado);                                         // fstat
  r += access(ruta, R_OK);                                        // access
  r += QFileInfo::exists(QString::fromUtf8(ruta));                // Qt
  r += QFileInfo(QString::fromUtf8(ruta)).isDir();                // Qt, a member
  r += std::filesystem::exists(ruta);                             // std::filesystem::status
  r += int(std::filesystem::file_size(ruta));                     // std::filesystem
  r += boost::filesystem::is_directory(ruta);                     // boost::filesystem::detail::status
  return r;
}
