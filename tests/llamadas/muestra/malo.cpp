// Calls that change files made past the seam, each spelt in a way a reading
// of the sources line by line missed: the check names every one by what the
// object calls.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <boost/filesystem.hpp>
#include <cstdio>
#include <filesystem>

int Malo(const char* ruta, const char* otra) {
  int r = unlink
      (ruta);                                            // a call split over two lines
  r += std::remove(ruta);                                // the C library's remove
  std::filesystem::remove(ruta);                         // std::filesystem
  boost::filesystem::rename(ruta, otra);                 // Boost
  r += QFile::remove(QString::fromUtf8(ruta));           // Qt
  r += int(syscall(SYS_unlinkat, AT_FDCWD, ruta, 0));    // a raw system call
  r += open(ruta, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);  // an open that creates
  return r;
}
