// Reads past the seam: from a descriptor, a stream, a file of Qt's; a seek,
// a descriptor's flags, a copy of one and its close.
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdio>
#include <fstream>

int Lee(const char* ruta, int fd, std::FILE* archivo) {
  char bufer[16];
  long r = read(fd, bufer, sizeof bufer);                          // read
  r += pread(fd, bufer, sizeof bufer, 0);                          // pread
  r += long(std::fread(bufer, 1, sizeof bufer, archivo));          // a FILE's fread
  std::filebuf flujo;                                              // a stream's file
  if (flujo.open(ruta, std::ios::in)) r += flujo.sgetc();
  std::ifstream entrada(ruta);
  r += entrada.get();
  QFile qt(QString::fromUtf8(ruta));                               // Qt
  r += qt.size();
  r += lseek(fd, 0, SEEK_END);                                     // lseek
  r += fcntl(fd, F_GETFL);                                         // fcntl
  const int copia = dup(fd);                                       // dup
  r += close(copia);                                               // close
  return int(r);
}
