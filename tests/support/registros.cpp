/*
 * Builds what tests feed the store and the journal, and looks at what they leave behind. Teachers
 * and subjects are filled in memory; a change becomes journal bytes through Diariode, or goes
 * straight into an open file through Aplicarescritura, and Terminarpendiente then settles what the
 * folder holds. The descriptor counts read /proc/self/fd, so they cover the whole process.
 */
#include "tests/support/registros.h"

#include <boost/filesystem.hpp>

#include "durable/es.h"
#include "durable/identidad.h"
#include "store/archivosdeturno.h"
#include "store/codigodegrupo.h"
#include "store/directorios.h"
#include "store/texto.h"

namespace prueba {

using namespace tarvelo;

Profesor Hacerprofesor(std::u16string_view apellido, std::u16string_view nombre, std::int32_t numero) {
  Profesor p;
  Ponercampo(p.apellido, apellido);
  Ponercampo(p.nombre, nombre);
  p.numero = numero;
  return p;
}

Asignatura Hacerasignatura(std::u16string_view nombre, std::int32_t profesor, std::int32_t numero,
                           std::int32_t anio, std::u16string_view division) {
  Asignatura a;
  Ponercampo(a.nombre, nombre);
  Ponercampo(a.division, division);
  a.profesor = profesor;
  a.numero = numero;
  a.anio = anio;
  std::u16string textoanio = Entero(anio);
  Codigocalculado c = Calcularcodigodegrupo(textoanio, division);
  // A year and division that give no code leave the subject with kSingrupo instead of failing.
  a.grupo = c.fallo == Fallodegrupo::ninguno ? c.codigo : kSingrupo;
  a.horassemanales = 2;
  return a;
}

std::string Carpetadedatos() {
  return Verificardirectoriodedatos(Directoriodelfabricante());
}

// The count includes the descriptor the iterator itself holds on /proc/self/fd, so compare two
// counts rather than expect an exact number.
int Descriptoresabiertos() {
  int n = 0;
  for (auto& e : boost::filesystem::directory_iterator("/proc/self/fd")) (void)e, ++n;
  return n;
}

int Descriptoresen(const std::string& carpeta) {
  int n = 0;
  for (auto& e : boost::filesystem::directory_iterator("/proc/self/fd")) {
    boost::system::error_code error;
    // A descriptor whose link cannot be read is passed over, not counted.
    boost::filesystem::path destino = boost::filesystem::read_symlink(e.path(), error);
    // A plain prefix test: without the final "/", a folder "/tmp/a" would also match "/tmp/ab/x".
    if (!error && destino.string().starts_with(carpeta)) ++n;
  }
  return n;
}

std::string Diariode(const std::string& carpeta, const tarvelo::Cambioderegistros& cambio, bool confirmado) {
  tarvelo::Transaccion t = tarvelo::Transacciondecambio(cambio);
  // Must come before encoding, since the journal carries t.identidad. A failure marks the test but
  // does not stop it.
  EXPECT_EQ(tarvelo::Asegurarididentidad(carpeta, t.identidad), 0) << carpeta;
  for (tarvelo::Borradodearchivo& b : t.borrados) {
    int error = 0;
    b.huella = tarvelo::Huelladearchivo(carpeta + b.archivo, error);
  }
  const std::string diario = tarvelo::Codificardiario(t);
  // The commit record is computed from the finished journal bytes, so it can only be added last.
  return confirmado ? diario + tarvelo::Confirmaciondediario(diario) : diario;
}

int Aplicarescritura(int fd, const tarvelo::Escrituraenlugar& c) {
  // An emptying write cuts the file to zero and ignores despues and posicion.
  if (c.vaciar) {
    if (int e = tarvelo::es::Truncar(fd, 0)) return e;
  } else if (int e = tarvelo::es::Escribiren(fd, c.despues.data(), c.despues.size(), std::uint64_t(c.posicion))) {
    return e;
  }
  return tarvelo::es::Sincronizardatos(fd);
}

tarvelo::Resultadodependiente Terminarpendiente(const std::string& carpeta) {
  return tarvelo::Terminartransaccionpendiente(carpeta, tarvelo::Ordenacionesdeturnos());
}

}  // namespace prueba
