#include "store/registro.h"

#include <fcntl.h>
#include <unistd.h>

#include "store/directorios.h"
#include "store/fechahora.h"
#include "store/texto.h"

namespace tarvelo {

void Escribirlog(const std::u16string& mensaje) {
  std::string carpeta = Directoriodedatos();
  if (carpeta.empty()) return;
  std::u16string linea = Fechahora() + u" - ";
  // Line breaks inside the message end lines of the file as Windows does.
  for (char16_t c : mensaje) {
    if (c == u'\n') linea += u'\r';
    linea += c;
  }
  linea += u"\r\n";
  std::string bytes = Utf16aCp1252(linea);
  int fd = open((carpeta + "Tarvelo_Log.log").c_str(),
                O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const char* p = bytes.data();
  size_t resto = bytes.size();
  while (resto > 0) {
    ssize_t n = write(fd, p, resto);
    if (n <= 0) break;
    p += n;
    resto -= size_t(n);
  }
  close(fd);
}

}  // namespace tarvelo
