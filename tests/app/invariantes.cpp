/*
 * Turns the state of a main window and its data folder into a list of lines, one for each rule
 * found broken. The teacher and subject files of the three shifts are photographed once per check
 * and decoded into records, which are then set against the window's tables, the tree and the
 * photographs the caller kept. Helpers append to the caller's list instead of stopping the test,
 * so one fault may give several lines. Shifts are checked first, then the whole tree, the index
 * file and the saved mark, and the lines come out in that order.
 */
#include "tests/app/invariantes.h"

#include <cstring>
#include <set>
#include <utility>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/coincidencia.h"
#include "app/nodos.h"
#include "platform/arbol.h"
#include "referencia/oraculo.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/support/carpetas.h"

namespace prueba {
namespace {

using tarvelo::Asignatura;
using tarvelo::Profesor;

// The division drops a trailing partial record: one and a half records of bytes give one R. The
// caller reports the misalignment itself, from the raw size. R must be plain data, since its bytes
// are copied straight in.
template <class R>
std::vector<R> Decodificar(const std::vector<unsigned char>& bytes) {
  std::vector<R> r(bytes.size() / sizeof(R));
  if (!r.empty()) std::memcpy(r.data(), bytes.data(), r.size() * sizeof(R));
  return r;
}

std::string U8(const std::u16string& s) { return tarvelo::Utf16aUtf8(s); }

// A name with no entry gives an empty vector, and this is what makes a missing file and an empty
// one compare equal.
std::vector<unsigned char> Archivo(const Fotografia& foto, const std::string& nombre) {
  auto it = foto.find(nombre);
  return it == foto.end() ? std::vector<unsigned char>{} : it->second;
}

// The records of one shift against its node in the tree.
void Compararturno(int turno, const std::vector<Profesor>& profesores,
                   const std::vector<Asignatura>& asignaturas, plataforma::Arbol& arbol,
                   std::vector<std::string>& rotas) {
  const std::string t = "turno " + std::to_string(turno) + ": ";
  // Shifts count from 1 and top level nodes from 0, so shift 1 is node 0.
  plataforma::Nodo* nodo = static_cast<plataforma::Nodo*>(arbol.topLevelItem(turno - 1));
  if (!nodo) {
    rotas.push_back(t + "no tiene nodo");
    return;
  }
  tarvelo::Tabladeprofesores tp{profesores, std::int32_t(profesores.size()), false};
  tarvelo::Tabladeasignaturas ta{asignaturas, std::int32_t(asignaturas.size()), false};
  // Positions in the two record lists, not teacher or subject numbers: records that share a number
  // still count apart.
  std::set<std::int32_t> vistos, vistas;
  for (int i = 0; i < nodo->Count(); ++i) {
    plataforma::Nodo* docente = nodo->Item(i);
    const std::int32_t j = tarvelo::Buscarprofesordenodo(tp, docente->Text().toStdU16String());
    if (j < 0) {
      rotas.push_back(t + "el nodo " + docente->Text().toStdString() + " no nombra a ningun profesor");
      // The subjects below an unknown teacher are skipped, because without a teacher number they
      // cannot be looked up. If nothing else names them, each is also reported below as having no
      // node.
      continue;
    }
    if (!vistos.insert(j).second)
      rotas.push_back(t + "dos nodos nombran al profesor " + docente->Text().toStdString());
    const std::int32_t numero = profesores[std::size_t(j)].numero;
    for (int k = 0; k < docente->Count(); ++k) {
      const QString texto = docente->Item(k)->Text();
      const auto a = tarvelo::Partirasignatura(texto.toStdU16String());
      // Text that does not split into a subject ends as -1, the same as text that splits but
      // matches no record of this teacher.
      const std::int32_t s = a ? tarvelo::Buscarasignatura(ta, numero, *a) : -1;
      if (s < 0) rotas.push_back(t + "el nodo " + texto.toStdString() + " no nombra a ninguna asignatura");
      else if (!vistas.insert(s).second) rotas.push_back(t + "dos nodos nombran a " + texto.toStdString());
    }
  }
  // The other direction: a stored record that no node named. Deleted records keep their position
  // in the file but need no node.
  for (std::size_t j = 0; j < profesores.size(); ++j)
    if (tarvelo::Profesorguardado(profesores[j]) && !vistos.count(std::int32_t(j)))
      rotas.push_back(t + "el profesor " + U8(tarvelo::Etiquetadeprofesor(profesores[j])) + " no tiene nodo");
  for (std::size_t s = 0; s < asignaturas.size(); ++s)
    if (tarvelo::Asignaturaguardada(asignaturas[s]) && !vistas.count(std::int32_t(s)))
      rotas.push_back(t + "la asignatura " + U8(tarvelo::Textodecampo(asignaturas[s].nombre)) + " no tiene nodo");
}

void Huerfanas(int turno, const std::vector<Profesor>& profesores,
               const std::vector<Asignatura>& asignaturas, std::vector<std::string>& rotas) {
  const std::string t = "turno " + std::to_string(turno) + ": ";
  // Filled only from stored teachers and before any subject is looked at, so a subject whose
  // teacher was deleted counts as an orphan.
  std::set<std::int32_t> numeros;
  for (const Profesor& p : profesores)
    if (tarvelo::Profesorguardado(p) && !numeros.insert(p.numero).second)
      rotas.push_back(t + "numero de profesor repetido " + std::to_string(p.numero));
  // Teacher and number together are the key: number 1 under teachers 1 and 2 is fine, the pair (1,
  // 1) twice is not.
  std::set<std::pair<std::int32_t, std::int32_t>> pares;
  for (const Asignatura& a : asignaturas) {
    if (!tarvelo::Asignaturaguardada(a)) continue;
    const std::string n = U8(tarvelo::Textodecampo(a.nombre));
    if (!numeros.count(a.profesor)) rotas.push_back(t + "asignatura huerfana " + n);
    if (a.numero < 1 || a.numero > 54) rotas.push_back(t + "numero fuera de rango en " + n);
    if (!pares.insert({a.profesor, a.numero}).second) rotas.push_back(t + "numero repetido en " + n);
  }
}

}  // namespace

// Keys are bare file names and a missing file gets no key. The folder is joined to the name as it
// stands, so it must end in "/".
Fotografia Fotografiar(const std::string& carpeta) {
  Fotografia r;
  for (int turno = 1; turno <= 3; ++turno) {
    const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
    for (const char* n : {a.profesores, a.asignaturas})
      if (prueba::Existe(carpeta + n)) r[n] = Leerbytes(carpeta + n);
  }
  return r;
}

std::vector<std::string> Archivoscambiados(const Fotografia& antes, const Fotografia& despues) {
  // The union of both sides' names, so a file known to only one photograph is compared too. The
  // set also fixes the result in name order.
  std::set<std::string> nombres;
  for (const auto& [nombre, bytes] : antes) nombres.insert(nombre);
  for (const auto& [nombre, bytes] : despues) nombres.insert(nombre);
  std::vector<std::string> r;
  for (const std::string& nombre : nombres)
    if (Archivo(antes, nombre) != Archivo(despues, nombre)) r.push_back(nombre);
  return r;
}

std::vector<std::string> Invariantes(TFEdit& f, const Fotografia& guardada, const Fotografia& ordenada) {
  std::vector<std::string> rotas;
  Camposdeedicion c = Campos(f);
  const Fotografia ahora = Fotografiar(c.directorio);
  for (int turno = 1; turno <= 3; ++turno) {
    const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
    const auto bp = Archivo(ahora, a.profesores);
    const auto ba = Archivo(ahora, a.asignaturas);
    if (bp.size() % sizeof(Profesor)) rotas.push_back(std::string(a.profesores) + " no esta alineado");
    if (ba.size() % sizeof(Asignatura)) rotas.push_back(std::string(a.asignaturas) + " no esta alineado");
    const auto profesores = Decodificar<Profesor>(bp);
    const auto asignaturas = Decodificar<Asignatura>(ba);
    // The window holds the tables of one shift only; for the other two the files are checked
    // against the tree alone.
    if (turno == c.turno) {
      if (c.profesores.cantidad != std::int32_t(profesores.size()) ||
          Bytesde(c.profesores.registros) != Bytesde(profesores))
        rotas.push_back("la tabla de profesores no es el archivo");
      if (c.asignaturas.cantidad != std::int32_t(asignaturas.size()) ||
          Bytesde(c.asignaturas.registros) != Bytesde(asignaturas))
        rotas.push_back("la tabla de asignaturas no es el archivo");
    }
    Huerfanas(turno, profesores, asignaturas, rotas);
    Compararturno(turno, profesores, asignaturas, *f.TreeView1, rotas);
    // A timetable still in place was made for these records: each position
    // still holds the same subject (teacher and number), or is still free.
    if (prueba::Existe(c.directorio + a.ordenacion)) {
      // The subjects as they were when the timetable was made. Positions are compared, so a
      // subject added, removed or moved breaks the match, while a new name alone does not.
      const auto antes = Decodificar<Asignatura>(Archivo(ordenada, a.asignaturas));
      bool igual = antes.size() == asignaturas.size();
      for (std::size_t i = 0; igual && i < antes.size(); ++i)
        igual = antes[i].numero == asignaturas[i].numero && antes[i].profesor == asignaturas[i].profesor;
      if (!igual) rotas.push_back(std::string(a.ordenacion) + " sigue ahi y ya no corresponde");
      // ...and one that was true of them, as the checker sees it, still is:
      // a subject changed in place keeps it only while it still fits.
      const std::vector<unsigned char> celdas = Leerbytes(c.directorio + a.ordenacion);
      // An empty timetable file is passed over, and so is one the checker already faulted against
      // the old records: only a timetable that went from true to untrue is reported.
      if (!celdas.empty() && oraculo::Verificarbytes(antes, celdas).empty() &&
          !oraculo::Verificarbytes(asignaturas, celdas).empty())
        rotas.push_back(std::string(a.ordenacion) + " sigue ahi y ya no es verdadero");
    }
  }
  // Node for record is not enough: each node's text is the one the records
  // give, so that the check at the next start keeps the tree.
  if (!tarvelo::Indicecoincide(tarvelo::Lineasdelarbol(*f.TreeView1), tarvelo::Leerregistros(c.directorio)))
    rotas.push_back("el arbol no es el que dan los registros");
  // The index file holds the tree.
  try {
    const tarvelo::Indiceleido leido = tarvelo::Leerarchivodeindice(c.directorio + tarvelo::kArchivoindice);
    if (leido.lineas != tarvelo::Lineasdelarbol(*f.TreeView1)) rotas.push_back("indice.dat no es el arbol");
  } catch (const std::exception& e) {
    // A failed read becomes one more line, so the lines gathered so far are not lost to the
    // exception.
    rotas.push_back(std::string("indice.dat no se lee: ") + e.what());
  }
  if (c.guardado) {
    std::string cambiados;
    // All changed names go into a single line, each after a space: two files give "guardado: x.dat
    // y.dat".
    for (const std::string& nombre : Archivoscambiados(guardada, ahora)) cambiados += " " + nombre;
    if (!cambiados.empty())
      rotas.push_back("los archivos cambiaron y el conjunto figura guardado:" + cambiados);
  }
  return rotas;
}

}  // namespace prueba
