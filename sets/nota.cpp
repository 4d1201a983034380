#include "sets/nota.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "durable/es.h"
#include "durable/intercambio.h"
#include "durable/reemplazo.h"
#include "durable/sistema.h"
#include "store/protegidos.h"
#include "store/texto.h"

namespace tarvelo {
namespace {

constexpr std::string_view kCabecera = "tarvelo-conjunto 1\n";
// A path here is at most PATH_MAX bytes with its NUL.
constexpr std::size_t kMaximaruta = 4095;

// A path the note may name: absolute, with a file name after its last "/",
// UTF-8 that comes back as it is, and no control character (a line break
// would end it).
bool Rutavalida(std::string_view ruta) {
  if (ruta.empty() || ruta.size() > kMaximaruta + 1 || ruta.front() != '/' || ruta.back() == '/') return false;
  const std::u16string ancha = Utf8aUtf16(ruta);
  return Utf16aUtf8(ancha) == ruta && Sincaracteresdecontrol(ancha, false);
}

}  // namespace

std::string Textodenota(const std::u16string& archivo) {
  return std::string(kCabecera) + Utf16aUtf8(archivo) + "\n";
}

int Crearnota(const std::string& carpeta, const std::u16string& archivo, bool* creada) {
  const std::string texto = Textodenota(archivo);
  es::Descriptor nota(Abrirarchivoprotegido(carpeta + kNotadeconjunto));
  if (creada) *creada = nota.Abierto();
  if (!nota.Abierto()) return errno;
  if (int e = es::Escribir(nota.fd, texto.data(), texto.size())) return e;
  if (sistema::Sincronizararchivo(nota.fd) != 0) return errno;
  return nota.Cerrar();
}

int Borrarnota(const std::string& carpeta) {
  if (sistema::Borrar((carpeta + kNotadeconjunto).c_str()) != 0) return errno == ENOENT ? 0 : errno;
  std::string nombre = carpeta;
  if (nombre.size() > 1 && nombre.back() == '/') nombre.pop_back();
  return sistema::Sincronizarcarpeta(nombre.c_str()) == 0 ? 0 : errno;
}

int Anotarantesdeguardar(const std::string& carpeta, const std::u16string& archivo, Notaanterior& anterior) {
  anterior = {};
  int error = 0;
  std::optional<std::u16string> actual = Leernota(carpeta, error);
  if (!error && actual == archivo) return 0;
  if (!error) anterior.archivo = std::move(actual);
  const std::string texto = Textodenota(archivo);
  return Reemplazararchivo(carpeta + kNotadeconjunto, texto.data(), texto.size(), &anterior.cambiada);
}

int Restaurarnota(const std::string& carpeta, const Notaanterior& anterior) {
  if (!anterior.cambiada) return 0;
  if (!anterior.archivo) return Borrarnota(carpeta);
  const std::string texto = Textodenota(*anterior.archivo);
  return Reemplazararchivo(carpeta + kNotadeconjunto, texto.data(), texto.size());
}

std::optional<std::u16string> Leernota(const std::string& carpeta, int& error) {
  error = 0;
  const es::Apertura apertura = es::Abrirarchivoregular(carpeta + kNotadeconjunto, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  es::Descriptor nota(apertura.fd);
  if (!nota.Abierto()) {
    // None, or something of its name that is no note of ours (a link, a
    // folder, a pipe); any other failure says nothing, whatever its code.
    if (apertura.Fallida()) error = apertura.error;
    return std::nullopt;
  }
  // One byte more than the longest note: a longer file is none of ours.
  std::string texto(kCabecera.size() + kMaximaruta + 2, '\0');
  const ssize_t leidos = es::Leer(nota.fd, texto.data(), texto.size());
  if (leidos < 0) {
    error = errno ? errno : EIO;
    return std::nullopt;
  }
  if (leidos == 0 || std::size_t(leidos) == texto.size()) return std::nullopt;
  texto.resize(std::size_t(leidos));
  if (!texto.starts_with(kCabecera) || !texto.ends_with('\n')) return std::nullopt;
  const std::string_view ruta = std::string_view(texto).substr(kCabecera.size(), texto.size() - kCabecera.size() - 1);
  if (!Rutavalida(ruta)) return std::nullopt;
  return Utf8aUtf16(ruta);
}

}  // namespace tarvelo
