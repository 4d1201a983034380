// A folder listed past the seam.
#include <dirent.h>

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <boost/filesystem.hpp>
#include <filesystem>

// Walks the folder afresh through each library, mixing entry counts with path lengths, so the sum
// measures nothing by itself.
int Lista(const char* ruta) {
  int r = 0;
  if (DIR* carpeta = opendir(ruta)) {                             // opendir, readdir, closedir
    while (readdir(carpeta)) ++r;
    closedir(carpeta);
  }
  // Throws if the folder cannot be opened, where the opendir branch above just adds nothing.
  for (const auto& entrada : std::filesystem::directory_iterator(ruta))  // std::filesystem
    r += int(entrada.path().native().size());
  for (boost::filesystem::directory_iterator i(ruta), fin; i != fin; ++i) ++r;  // Boost
  for (QDirIterator i(QString::fromUtf8(ruta)); i.hasNext(); i.next()) ++r;   // Qt
  return r + int(QDir(QString::fromUtf8(ruta)).entryList().size());
}
