// Qt's classes that reach files, past the seam: the file system a path is
// on, two folders compared (Qt looks at both), a file opened.
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QString>

long Archivosdeqt(const char* ruta, const char* otra) {
  const QString a = QString::fromUtf8(ruta), b = QString::fromUtf8(otra);
  long r = QStorageInfo(a).bytesAvailable();                      // QStorageInfo
  r += QDir(a) == QDir(b);                                        // QDir::operator==
  QFile archivo(a);                                               // QFile
  r += archivo.open(QIODevice::ReadOnly);
  return r;
}
