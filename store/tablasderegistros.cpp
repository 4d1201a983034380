#include "store/tablasderegistros.h"
#include "durable/es.h"
#include "durable/mirada.h"
#include "durable/sistema.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "store/errores.h"
#include "store/limites.h"
#include "store/motivos.h"
#include "store/protegidos.h"
#include "store/texto.h"

namespace tarvelo {

std::u16string Mensajedeapertura(int codigo, std::u16string_view texto, const std::string& ruta,
                                 std::uint64_t tamano) {
  std::u16string m;
  if (codigo != 0) m = Motivodearchivo(ruta, codigo, tamano) + u"\n";
  m += texto;
  m += Utf8aUtf16(ruta);
  m += u"\nDe no ser así, solicite esos permisos al Administrador del equipo.";
  return m;
}

std::u16string Causadelectura(int codigo) {
  return codigo ? Textodeultimoerror(codigo) : u"El archivo terminó antes de los registros que cuenta su tamaño.";
}

std::u16string Mensajedelectura(std::u16string_view texto, const std::string& ruta, int codigo) {
  return std::u16string(texto) + u"\n" + Utf8aUtf16(ruta) + u"\n" + Causadelectura(codigo) + kTurnoilegible;
}

int Abrirarchivoderegistros(const std::string& ruta, std::u16string_view textodefallo) {
  // A path that is not absolute would name a file of the working folder.
  if (ruta.empty() || ruta[0] != '/')
    throw Error{Mensajedeapertura(ENOENT, textodefallo, ruta), Error::Forma::cadena};
  // A look that fails says nothing of the file: it is told as one that
  // does not open, never made anew over what may be there.
  const Mirada mirada = Mirarsiguiendo(ruta);
  if (mirada.Fallida()) throw Error{Mensajedeapertura(mirada.error, textodefallo, ruta), Error::Forma::cadena};
  if (mirada.Falta()) Creararchivoprotegido(ruta);
  int error = 0;
  int archivo = es::Abrirdatos(ruta, true, error);
  if (archivo < 0 && error == es::kNoregular)
    throw Noesarchivoderegistros{Mensajedeapertura(error, textodefallo, ruta), Error::Forma::cadena};
  if (archivo < 0) throw Error{Mensajedeapertura(error, textodefallo, ruta), Error::Forma::cadena};
  // A file larger than any shift's file of its name (store/limites.h) is
  // refused here, by name and size, as a file that does not open is: no
  // school made it, and reading it would only fill the memory. The bound is
  // far below the memory of any machine the program runs on.
  struct stat st;
  if (sistema::Estado(archivo, &st) == 0 && std::uint64_t(st.st_size) > Tamanomaximo(Nombresincarpeta(ruta))) {
    sistema::Cerrar(archivo);
    throw Noesarchivoderegistros{Mensajedeapertura(EFBIG, textodefallo, ruta, std::uint64_t(st.st_size)),
                                 Error::Forma::cadena};
  }
  return archivo;
}

void Cerrararchivo(int& archivo) {
  if (archivo >= 0) sistema::Cerrar(archivo);
  archivo = -1;
}

std::int64_t Cantidadderegistros(std::int64_t tamano, std::size_t tamanoderegistro) {
  return tamano > 0 ? tamano / static_cast<std::int64_t>(tamanoderegistro) : 0;
}

template <class Registro>
Lectura Leertabla(int archivo, Tabladeregistros<Registro>& tabla, int& error) {
  error = 0;
  if (archivo < 0) return Lectura::sinarchivo;
  Liberartabla(tabla);
  struct stat st;
  if (sistema::Estado(archivo, &st) != 0 || sistema::Posicionar(archivo, 0, SEEK_SET) != 0) {
    error = errno;
    tabla.cantidad = 0;
    return Lectura::fallida;
  }
  const std::int64_t n = Cantidadderegistros(std::int64_t(st.st_size), sizeof(Registro));
  // More records than a shift can have (store/limites.h) are none of a
  // school's: refused before a byte is read or a record allocated. A table
  // within the bound always fits the memory.
  if (!Registrosadmitidos(n)) {
    error = EFBIG;
    tabla.cantidad = 0;
    return Lectura::fallida;
  }
  tabla.cantidad = static_cast<std::int32_t>(n);
  if (n == 0) return Lectura::completa;
  try {
    tabla.registros.assign(std::size_t(n), Registro());
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
    tabla.cantidad = 0;
    return Lectura::fallida;
  }
  const std::size_t leidos =
      es::Leerexacto(archivo, tabla.registros.data(), std::size_t(n) * sizeof(Registro), error);
  const std::size_t enteros = leidos / sizeof(Registro);
  if (enteros < std::size_t(n)) {
    tabla.registros.resize(enteros);
    tabla.registros.shrink_to_fit();
    tabla.cantidad = static_cast<std::int32_t>(enteros);
    tabla.liberada = enteros == 0;
    return Lectura::fallida;
  }
  tabla.liberada = false;
  return Lectura::completa;
}

template <class Registro>
void Liberartabla(Tabladeregistros<Registro>& tabla) {
  if (tabla.liberada) return;
  tabla.registros.clear();
  tabla.registros.shrink_to_fit();
  tabla.liberada = true;
}

template Lectura Leertabla(int, Tabladeprofesores&, int&);
template Lectura Leertabla(int, Tabladeasignaturas&, int&);
template void Liberartabla(Tabladeprofesores&);
template void Liberartabla(Tabladeasignaturas&);

}  // namespace tarvelo
