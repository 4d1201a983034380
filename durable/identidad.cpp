#include "durable/identidad.h"

#include <fcntl.h>
#include <sys/random.h>

#include <cerrno>
#include <string_view>

#include "durable/es.h"
#include "durable/reemplazo.h"

namespace tarvelo {
namespace {

constexpr std::string_view kCabecera = "tarvelo-identidad 1\n";
constexpr std::size_t kDigitos = 32;

bool Hexadecimal(std::string_view v) {
  if (v.size() != kDigitos) return false;
  for (char c : v)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Sixteen random bytes as 32 hexadecimal digits. 0 or the errno.
int Nuevaidentidad(std::string& valor) {
  unsigned char bytes[kDigitos / 2];
  std::size_t hechos = 0;
  while (hechos < sizeof bytes) {
    const ssize_t n = getrandom(bytes + hechos, sizeof bytes - hechos, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    hechos += std::size_t(n);
  }
  static constexpr char kCifras[] = "0123456789abcdef";
  valor.clear();
  for (unsigned char b : bytes) {
    valor += kCifras[b >> 4];
    valor += kCifras[b & 15];
  }
  return 0;
}

}  // namespace

std::string Textodeidentidad(const std::string& valor) { return std::string(kCabecera) + valor + "\n"; }

Identidad Leeridentidad(const std::string& carpeta) {
  Identidad r;
  const es::Apertura apertura =
      es::Abrirarchivoregular(carpeta + kIdentidaddeconjunto, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  es::Descriptor fd(apertura.fd);
  if (!fd.Abierto()) {
    // Nothing there, or something that is not ours (a link, a folder, a
    // pipe): no identity. Any other failure says nothing, whatever its code.
    if (apertura.Fallida()) {
      r.estado = Identidad::Estado::fallida;
      r.error = apertura.error;
    }
    return r;
  }
  // One byte more than an identity of ours: a longer file is not one.
  std::string texto(kCabecera.size() + kDigitos + 2, '\0');
  const ssize_t leidos = es::Leer(fd.fd, texto.data(), texto.size());
  if (leidos < 0) {
    r.estado = Identidad::Estado::fallida;
    r.error = errno ? errno : EIO;
    return r;
  }
  texto.resize(std::size_t(leidos));
  const std::string_view t = texto;
  if (t.size() != kCabecera.size() + kDigitos + 1 || !t.starts_with(kCabecera) || !t.ends_with('\n') ||
      !Hexadecimal(t.substr(kCabecera.size(), kDigitos)))
    return r;
  r.estado = Identidad::Estado::hay;
  r.valor = std::string(t.substr(kCabecera.size(), kDigitos));
  return r;
}

int Asegurarididentidad(const std::string& carpeta, std::string& valor, bool* lectura) {
  const Identidad actual = Leeridentidad(carpeta);
  if (lectura) *lectura = actual.Fallida();
  if (actual.Fallida()) return actual.error;
  if (actual.Hay()) {
    valor = actual.valor;
    return 0;
  }
  std::string nueva;
  if (int e = Nuevaidentidad(nueva)) return e;
  const std::string texto = Textodeidentidad(nueva);
  // Its bytes synced before its name, and the folder after: a journal
  // written next can never be on the disk without it.
  if (int e = Reemplazararchivo(carpeta + kIdentidaddeconjunto, texto.data(), texto.size())) return e;
  valor = nueva;
  return 0;
}

}  // namespace tarvelo
