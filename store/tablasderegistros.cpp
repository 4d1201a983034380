#include "store/tablasderegistros.h"

#include <cerrno>
#include <limits>

#include "store/errores.h"
#include "store/protegidos.h"
#include "store/registros.h"
#include "store/texto.h"

namespace tarvelo {

std::u16string Mensajedeapertura(int codigo, std::u16string_view texto, const std::string& ruta) {
  std::u16string m;
  if (codigo != 0) m = Textodeultimoerror(codigo) + u"\n";
  m += texto;
  m += Utf8aUtf16(ruta);
  m += u"\nDe no ser así, solicite esos permisos al Administrador del equipo.";
  return m;
}

std::FILE* Abrirarchivoderegistros(const std::string& ruta, std::u16string_view textodefallo) {
  // A path that is not absolute would name a file of the working folder.
  if (ruta.empty() || ruta[0] != '/')
    throw Error{Mensajedeapertura(ENOENT, textodefallo, ruta), Error::Forma::cadena};
  if (!Existe(ruta)) Creararchivoprotegido(ruta);
  errno = 0;
  std::FILE* archivo = std::fopen(ruta.c_str(), "r+be");  // e: not inherited by children
  if (!archivo) throw Error{Mensajedeapertura(errno, textodefallo, ruta), Error::Forma::cadena};
  return archivo;
}

void Cerrararchivo(std::FILE*& archivo) {
  if (archivo) std::fclose(archivo);
  archivo = nullptr;
}

std::int64_t Cantidadderegistros(std::int64_t tamano, std::size_t tamanoderegistro) {
  return tamano > 0 ? tamano / static_cast<std::int64_t>(tamanoderegistro) : 0;
}

template <class Registro>
Lectura Leertabla(std::FILE* archivo, std::vector<Registro>& tabla, std::int32_t& cantidad,
                  bool& liberada) {
  if (!archivo) return Lectura::sinarchivo;
  Liberartabla(tabla, liberada);
  std::int64_t tamano = -1;
  if (fseeko(archivo, 0, SEEK_END) == 0) tamano = ftello(archivo);
  std::int64_t n = Cantidadderegistros(tamano, sizeof(Registro));
  if (tamano < 0 || n > std::numeric_limits<std::int32_t>::max()) {
    cantidad = 0;
    return Lectura::fallida;
  }
  cantidad = static_cast<std::int32_t>(n);
  if (cantidad == 0) return Lectura::completa;
  tabla.assign(static_cast<std::size_t>(cantidad), Registro());
  bool leido = fseeko(archivo, 0, SEEK_SET) == 0;
  for (std::int32_t i = 0; i < cantidad; ++i) {
    if (!leido || std::fread(&tabla[i], sizeof(Registro), 1, archivo) != 1) {
      tabla.resize(static_cast<std::size_t>(i));
      tabla.shrink_to_fit();
      cantidad = i;
      liberada = i == 0;
      return Lectura::fallida;
    }
  }
  liberada = false;
  return Lectura::completa;
}

template <class Registro>
void Liberartabla(std::vector<Registro>& tabla, bool& liberada) {
  if (liberada) return;
  tabla.clear();
  tabla.shrink_to_fit();
  liberada = true;
}

template Lectura Leertabla(std::FILE*, std::vector<Profesor>&, std::int32_t&, bool&);
template Lectura Leertabla(std::FILE*, std::vector<Asignatura>&, std::int32_t&, bool&);
template void Liberartabla(std::vector<Profesor>&, bool&);
template void Liberartabla(std::vector<Asignatura>&, bool&);

}  // namespace tarvelo
