// A link followed past the seam.
#include <stdlib.h>
#include <unistd.h>

#include <QFileInfo>
#include <QString>
#include <boost/filesystem.hpp>
#include <filesystem>

// Follows the same link through each library, adding up lengths; a path that is no link throws at
// read_symlink.
long Vinculo(const char* ruta) {
  char destino[64];
  long r = readlink(ruta, destino, sizeof destino);               // readlink
  // Given a null buffer, realpath allocates the result, hence the free below, which accepts null
  // too.
  char* real = realpath(ruta, nullptr);                           // realpath
  r += real != nullptr;
  free(real);
  r += long(std::filesystem::read_symlink(ruta).native().size());  // std::filesystem
  r += long(std::filesystem::canonical(ruta).native().size());
  r += long(boost::filesystem::read_symlink(ruta).size());          // Boost
  return r + QFileInfo(QString::fromUtf8(ruta)).symLinkTarget().size();  // Qt
}
