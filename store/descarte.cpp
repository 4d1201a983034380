#include "store/descarte.h"

#include <cerrno>

#include "durable/es.h"
#include "durable/mirada.h"
#include "durable/sistema.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/texto.h"
#include "store/vigencia.h"

namespace tarvelo {

namespace {

std::u16string Nombre(std::int32_t turno) {
  return turno == 1 ? u"Ma\u00F1ana" : turno == 2 ? u"Tarde" : u"Noche";
}

// "Mañana", "Mañana y Noche", "Mañana, Tarde y Noche".
std::u16string Enumerar(const std::vector<Ordenaciondescartada>& descartadas) {
  std::u16string texto;
  for (std::size_t i = 0; i < descartadas.size(); ++i) {
    if (i > 0) texto += i + 1 == descartadas.size() ? u" y " : u", ";
    texto += Nombre(descartadas[i].turno);
  }
  return texto;
}

}  // namespace

std::vector<std::int32_t> Ordenacionesajenas(const std::string& carpeta, const Registrosdelacarpeta& registros) {
  std::vector<std::int32_t> turnos;
  if (carpeta.empty() || carpeta[0] != '/') return turnos;
  for (std::int32_t turno = 1; turno <= 3; ++turno)
    if (Juzgarordenacion(carpeta, turno, registros[std::size_t(turno - 1)]).vigencia ==
        Vigencia::nocorresponde)
      turnos.push_back(turno);
  return turnos;
}

std::vector<Ordenaciondescartada> Borrarordenaciones(const std::string& carpeta,
                                                     const std::vector<std::int32_t>& turnos) {
  std::vector<Ordenaciondescartada> descartadas;
  if (carpeta.empty() || carpeta[0] != '/') return descartadas;
  bool borrada = false;
  for (std::int32_t turno : turnos) {
    Ordenaciondescartada d{turno, carpeta + Archivosdelturno(turno).ordenacion, 0};
    // A symbolic link in its place (judged by the file it leads to) is no
    // file of ours: whoever made it owns it, and it stays, told as such.
    if (const Mirada m = Mirar(d.ruta); m.Hay() && !m.Esregular()) {
      d.error = es::kNoregular;
      descartadas.push_back(std::move(d));
      continue;
    }
    if (sistema::Borrar(d.ruta.c_str()) == 0)
      borrada = true;
    else if (errno != ENOENT)
      d.error = errno;
    descartadas.push_back(std::move(d));
  }
  // A deletion lasts only once its folder is on the disk: until then a power
  // cut may bring the timetable back, so a sync that fails leaves it told.
  if (borrada && sistema::Sincronizarcarpeta(carpeta.c_str()) != 0) {
    const int error = errno;
    for (Ordenaciondescartada& d : descartadas)
      if (d.error == 0) d.error = error;
  }
  return descartadas;
}

std::vector<Ordenaciondescartada> Descartarordenacionesajenas(const std::string& carpeta,
                                                              const Registrosdelacarpeta& registros) {
  return Borrarordenaciones(carpeta, Ordenacionesajenas(carpeta, registros));
}

std::u16string Avisodeordenacionesdescartadas(const std::vector<Ordenaciondescartada>& descartadas) {
  if (descartadas.empty()) return {};
  std::u16string texto =
      descartadas.size() == 1
          ? u"El tarvelo generado para el turno " + Enumerar(descartadas) +
                u" no corresponde a sus profesores y asignaturas, y se descart\u00F3.\nGenere el tarvelo "
                u"de nuevo antes de consultarlo o imprimirlo."
          : u"Los tarvelos generados para los turnos " + Enumerar(descartadas) +
                u" no corresponden a sus profesores y asignaturas, y se descartaron.\nGenere cada "
                u"tarvelo de nuevo antes de consultarlo o imprimirlo.";
  for (const Ordenaciondescartada& d : descartadas)
    if (d.error != 0)
      texto += u"\n\nNo se pudo borrar el archivo:\n" + Convertiracadenaancha(d.ruta) + u"\n" +
               Textodeultimoerror(d.error) +
               u"\nMientras siga all\u00ED, Tarvelo no lo mostrar\u00E1 ni lo guardar\u00E1 en el conjunto.";
  return texto;
}

}  // namespace tarvelo
