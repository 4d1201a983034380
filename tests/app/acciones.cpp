#include "tests/app/acciones.h"

#include <QCheckBox>
#include <QString>
#include <sstream>

#include "app/TFEdit.h"
#include "app/nodos.h"
#include "durable/intercambio.h"
#include "durable/reemplazo.h"
#include "platform/arbol.h"
#include "platform/edicion.h"
#include "platform/excepciones.h"
#include "platform/listadesplegable.h"
#include "sets/guardar.h"
#include "sets/nota.h"
#include "store/archivosdeturno.h"
#include "store/ordenacion.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"
#include "store/registros.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/support/ordenacionvoraz.h"

namespace prueba {
namespace {

using plataforma::Respuesta;

constexpr std::string_view kSeparador = " > ";

std::vector<std::string> Partir(const std::string& linea) {
  std::vector<std::string> campos;
  std::string campo;
  std::istringstream entrada(linea);
  while (std::getline(entrada, campo, '\t')) campos.push_back(campo);
  return campos;
}

plataforma::Nodo* Nododeruta(TFEdit& f, const std::string& ruta) {
  for (plataforma::Nodo* n : f.TreeView1->Nodos())
    if (Rutadenodo(n) == ruta) return n;
  return nullptr;
}

// A node chosen as a click would choose it, its change handled at once.
bool Elegir(TFEdit& f, const std::string& ruta) {
  plataforma::Nodo* n = Nododeruta(f, ruta);
  if (!n) return false;
  f.TreeView1->SetSelected(n);
  f.TreeView1->Vaciarcambio();
  return true;
}

void Ejecutar(TFEdit& f, const std::function<void()>& paso) { plataforma::Ejecutar(&f, paso); }

// The subject node's record, as the window's table holds it, numbered 0:
// the window no longer finds it there (the file keeps it), as after a
// lookup that found nothing. A deletion of the node then writes no record.
void Olvidarregistro(TFEdit& f, plataforma::Nodo* nodo) {
  if (!nodo || nodo->Level() != 2) return;
  Camposdeedicion c = Campos(f);
  const std::int32_t j = tarvelo::Buscarprofesordenodo(c.profesores, nodo->Parent()->Text().toStdU16String());
  const auto a = tarvelo::Partirasignatura(nodo->Text().toStdU16String());
  if (j < 0 || !a) return;
  const std::int32_t s = tarvelo::Buscarasignatura(c.asignaturas, c.profesores.registros[std::size_t(j)].numero, *a);
  if (s >= 0) c.asignaturas.registros[std::size_t(s)].numero = 0;
}

// The record files a shift's timetable is made for, taken now.
void Tomarordenada(Fotografia& ordenada, const std::string& carpeta, int turno) {
  const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
  const Fotografia ahora = Fotografiar(carpeta);
  for (const char* n : {a.profesores, a.asignaturas}) {
    auto it = ahora.find(n);
    if (it == ahora.end())
      ordenada.erase(n);
    else
      ordenada[n] = it->second;
  }
}

std::string Linea(std::initializer_list<std::string> campos) {
  std::string linea;
  for (const std::string& c : campos) linea += (linea.empty() ? "" : "\t") + c;
  return linea;
}

const std::string kManana = "1 - Turno mañana", kTarde = "2 - Turno tarde", kNoche = "3 - Turno noche";

std::string Ruta(std::initializer_list<std::string> textos) {
  std::string ruta;
  for (const std::string& t : textos) ruta += (ruta.empty() ? "" : std::string(kSeparador)) + t;
  return ruta;
}

// Free on Monday to Saturday at the given periods.
std::string Casillas(std::initializer_list<int> horas) {
  std::string c(tarvelo::kCeldas, '0');
  for (int dia = 0; dia < 6; ++dia)
    for (int h : horas) c[std::size_t(dia * 9 + h)] = '1';
  return c;
}

}  // namespace

std::string Rutadenodo(plataforma::Nodo* nodo) {
  std::string ruta;
  for (; nodo; nodo = nodo->Parent())
    ruta = nodo->Text().toStdString() + (ruta.empty() ? "" : std::string(kSeparador) + ruta);
  return ruta;
}

void Hacer(TFEdit& f, plataforma::Dialogosguionados& d, const std::string& accion, const std::string& conjuntos,
           Fotografia& ordenada) {
  const std::vector<std::string> c = Partir(accion);
  if (c.empty()) return;
  const std::string& que = c[0];
  const std::string datos = Campos(f).directorio;
  if (que == "profesor" && c.size() == 4) {
    const int turno = std::stoi(c[1]);
    if (!Elegir(f, turno == 1 ? kManana : turno == 2 ? kTarde : kNoche)) return;
    f.Edit6->SetText(QString::fromStdString(c[2]));
    f.Edit7->SetText(QString::fromStdString(c[3]));
    Ejecutar(f, [&] { f.Button1Click(nullptr); });
  } else if (que == "asignatura" && c.size() == 6 && c[5].size() == tarvelo::kCeldas) {
    if (!Elegir(f, c[1])) return;
    f.Edit1->SetText(QString::fromStdString(c[2]));
    f.Edit2->SetText(QString::fromStdString(c[3]));
    f.Edit3->SetText(QString::fromStdString(c[4]));
    f.Edit4->SetText(QStringLiteral("2"));
    f.Edit5->SetText(QStringLiteral("1"));
    f.ComboBox1->setCurrentIndex(0);
    for (int k = 1; k <= tarvelo::kCeldas; ++k) f.CheckBox(k)->setChecked(c[5][std::size_t(k - 1)] == '1');
    d.Responder(Respuesta::si);  // a stored subject of that name and group is changed
    Ejecutar(f, [&] { f.BtnAplicarClick(nullptr); });
  } else if (que == "baja" && c.size() == 2) {
    if (!Elegir(f, c[1])) return;
    d.Responder(Respuesta::si);
    Ejecutar(f, [&] { f.Borrarelemento(); });
  } else if (que == "bajasinregistro" && c.size() == 2) {
    if (!Elegir(f, c[1])) return;
    Olvidarregistro(f, Nododeruta(f, c[1]));
    d.Responder(Respuesta::si);
    Ejecutar(f, [&] { f.Borrarelemento(); });
  } else if (que == "tarvelo" && c.size() == 2) {
    // What a run that found a timetable writes: a cell per group and slot,
    // true of the records wherever the quick placement finds room.
    const int turno = std::stoi(c[1]);
    const tarvelo::Registrosdelacarpeta r = tarvelo::Leerregistros(datos);
    Tomarordenada(ordenada, datos, turno);
    // Written even when only the folder's sync failed, as the run takes it.
    static_cast<void>(
        tarvelo::Guardarordenacion(datos, turno, Ordenacionvoraz(r[std::size_t(turno - 1)].asignaturas)));
  } else if ((que == "abrir" || que == "guardarcomo") && c.size() == 2) {
    if (que == "abrir" && !Campos(f).guardado) d.Responder(Respuesta::no);  // unsaved changes dropped
    d.Elegirarchivo(conjuntos + c[1]);
    Ejecutar(f, [&] { que == "abrir" ? f.Abrir1Click(nullptr) : f.Guardarcomo1Click(nullptr); });
    // A swap left neither done nor undone (its mark stays) is undone by the
    // next start: the timetables are still the old set's.
    if (!prueba::Existe(datos + tarvelo::kMarcadeintercambio))
      for (int turno = 1; turno <= 3; ++turno) Tomarordenada(ordenada, datos, turno);
  } else if (que == "bajayabrir" && c.size() == 3) {
    Hacer(f, d, Linea({"baja", c[1]}), conjuntos, ordenada);
    Hacer(f, d, Linea({"abrir", c[2]}), conjuntos, ordenada);
  } else if (que == "anotarsolo" && c.size() == 2) {
    const std::string nota = tarvelo::Textodenota(tarvelo::Utf8aUtf16(conjuntos + c[1]));
    static_cast<void>(tarvelo::Reemplazararchivo(datos + tarvelo::kNotadeconjunto, nota.data(), nota.size()));
  } else if (que == "guardarsolo" && c.size() == 2) {
    tarvelo::Guardarconjuntocomo(datos, tarvelo::Utf8aUtf16(conjuntos + c[1]));
  } else if (que == "nuevo") {
    if (!Campos(f).guardado) d.Responder(Respuesta::no);
    Ejecutar(f, [&] { f.Nuevo1Click(nullptr); });
    for (int turno = 1; turno <= 3; ++turno) Tomarordenada(ordenada, datos, turno);
  } else if (que == "cerrar") {
    if (!Campos(f).guardado) d.Responder(Respuesta::no);
    Ejecutar(f, [&] { f.Salir1Click(nullptr); });
  }
  d.respuestas.clear();
  d.archivos.clear();
}

std::vector<std::string> Pasosdeaccion(const std::string& accion) {
  const std::vector<std::string> c = Partir(accion);
  if (c.size() == 2 && c[0] == "guardarcomo") return {Linea({"anotarsolo", c[1]}), Linea({"guardarsolo", c[1]})};
  return {};
}

const std::vector<Escenario>& Escenarios() {
  static const std::vector<Escenario> escenarios = [] {
    const std::string ruiz = Ruta({kManana, "Ruiz, Ana"});
    const std::string gomez = Ruta({kManana, "Gómez, Luis"});
    const std::string sosa = Ruta({kTarde, "Sosa, Eva"});
    // Shift 1: Ruiz with three subjects among Gómez's, a timetable; shift
    // 2: Sosa with one; the set saved as "a.tvl". Set "b.tvl" holds another
    // school, with its own timetable.
    const std::vector<std::string> escuela = {
        Linea({"profesor", "2", "Vidal", "Teo"}),
        Linea({"asignatura", Ruta({kTarde, "Vidal, Teo"}), "Dibujo", "4", "D", Casillas({0, 1, 2})}),
        Linea({"tarvelo", "2"}),
        Linea({"guardarcomo", "b.tvl"}),
        Linea({"nuevo"}),
        Linea({"profesor", "1", "Ruiz", "Ana"}),
        Linea({"profesor", "1", "Gómez", "Luis"}),
        Linea({"profesor", "2", "Sosa", "Eva"}),
        Linea({"asignatura", ruiz, "Física", "1", "A", Casillas({0, 1})}),
        Linea({"asignatura", gomez, "Arte", "1", "A", Casillas({2, 3})}),
        Linea({"asignatura", ruiz, "Música", "2", "B", Casillas({0, 1, 2})}),
        Linea({"asignatura", ruiz, "Química", "3", "C", Casillas({3, 4})}),
        Linea({"asignatura", sosa, "Lengua", "1", "A", Casillas({0, 1})}),
        Linea({"tarvelo", "1"}),
        Linea({"guardarcomo", "a.tvl"}),
    };
    std::vector<std::string> concambios = escuela;
    concambios.push_back(Linea({"profesor", "1", "Paz", "Rosa"}));
    // A larger school, whose records reach past the first pages of their
    // files: shift 1 with 34 teachers and 21 subjects, each subject in a
    // group of its own, a timetable; the set saved as "a.tvl". The 34th
    // teacher's record (bytes 4092 to 4216 of the teacher file) and his two
    // subjects, the 20th and 21st records (8056 to 8480 and 8480 to 8904 of
    // the subject file), each lie across a boundary of the disk's sectors,
    // the first two across a page's too: a write of any of them may reach
    // the disk in part.
    static const char* const kApellidos[] = {"Pérez", "Gómez", "Núñez", "Ruiz", "Abad", "Zapata", "Ibáñez", "Sosa"};
    static const char* const kNombres[] = {"Ana", "Luis", "Eva", "Rita", "Juan"};
    static const char* const kMaterias[] = {"Física", "Lengua", "Historia", "Arte", "Química", "Música"};
    std::vector<std::string> grande;
    std::vector<std::string> docentes;
    for (int i = 0; i < 34; ++i) {
      const std::string apellido = kApellidos[i % 8] + std::string(" ") + std::to_string(i + 1);
      grande.push_back(Linea({"profesor", "1", apellido, kNombres[i % 5]}));
      docentes.push_back(Ruta({kManana, apellido + ", " + kNombres[i % 5]}));
    }
    // Subject i (from 0): year 1 + i % 5, division A + i / 5, free at 1ª
    // and 2ª, of teacher i but the 20th and 21st, both of the 34th. The
    // timetable has each at 1ª on Monday and Tuesday but the 21st, whose
    // teacher has the 20th then: at 2ª.
    const auto materia = [&](int i, std::initializer_list<int> horas) {
      return Linea({"asignatura", docentes[std::size_t(i < 19 ? i : 33)], kMaterias[i % 6],
                    std::to_string(1 + i % 5), std::string(1, char('A' + i / 5)), Casillas(horas)});
    };
    for (int i = 0; i < 21; ++i) grande.push_back(materia(i, {0, 1}));
    grande.push_back(Linea({"tarvelo", "1"}));
    grande.push_back(Linea({"guardarcomo", "a.tvl"}));
    return std::vector<Escenario>{
        {"bajadeprofesor", escuela, Linea({"baja", ruiz})},
        {"bajadeturno", escuela, Linea({"baja", kManana})},
        {"bajadeasignatura", escuela, Linea({"baja", Ruta({kManana, "Ruiz, Ana", "Música 2º \"B\""})})},
        // A node that names no record the window holds: the change has no
        // write, only the timetable deleted and the index written without
        // the node. It is finished as any other once committed (the next
        // start rebuilds the node from the record the file still keeps, and
        // says so); dropped, the index would keep the node after the
        // timetable went.
        {"bajadenodosinregistro", escuela,
         Linea({"bajasinregistro", Ruta({kManana, "Ruiz, Ana", "Música 2º \"B\""})})},
        {"altadeprofesor", escuela, Linea({"profesor", "1", "Vega", "Olga"})},
        {"altadeasignatura", escuela, Linea({"asignatura", gomez, "Música", "1", "A", Casillas({5, 6})})},
        // The same subject in other capitals: changed in place, its node
        // renamed; a period added, so the timetable, which has it at 3ª,
        // stays.
        {"cambiodeasignatura", escuela, Linea({"asignatura", gomez, "ARTE", "1", "A", Casillas({2, 3, 4})})},
        // The same with 3ª taken away: the timetable no longer fits and goes
        // with the change.
        {"cambiodeasignaturaqueanula", escuela,
         Linea({"asignatura", gomez, "ARTE", "1", "A", Casillas({3, 4})})},
        {"abrir", escuela, Linea({"abrir", "b.tvl"})},
        // "Abrir" over a failing disk: the second new file's move in fails,
        // and so does the undoing's deletion of the first, already moved in.
        // Neither set is whole: the window says so and stops, the mark stays,
        // and the next start undoes the swap.
        {"abrirsindeshacer", escuela, Linea({"abrir", "b.tvl"}),
         {{.llamada = "renameat2", .ruta = Lugar::desempaquetado, .destino = Lugar::datos, .vez = 2},
          {.llamada = "unlink", .ruta = Lugar::datos}},
         true},
        // Two faults, the second over what the first left: the afternoon
        // emptied while the removal of its journal fails (told, harmless),
        // then "Abrir" of B while the look at that journal fails. Its
        // afternoon files have the sizes the journal's writes give, so a
        // journal left beside them would empty them at the next start: the
        // open refuses, naming the journal, and the window stays on A.
        {"abrirtrasdiario", escuela, Linea({"bajayabrir", kTarde, "b.tvl"}),
         {{.llamada = "unlink", .ruta = Lugar::datos, .entrada = tarvelo::kArchivodiario},
          {.llamada = "lstat", .ruta = Lugar::datos, .entrada = tarvelo::kArchivodiario}}},
        {"nuevo", escuela, Linea({"nuevo"})},
        // A set changed since it was saved as "a.tvl" (a teacher added),
        // saved as a new file: a.tvl keeps the records the user kept by
        // choosing another file, and no start may name the set for it once
        // c.tvl holds the new ones.
        {"guardarcomo", concambios, Linea({"guardarcomo", "c.tvl"})},
        {"guardarencima", escuela, Linea({"guardarcomo", "b.tvl"})},
        {"cerrar", escuela, Linea({"cerrar"})},
        // The 20th subject's periods changed in place, 1ª taken away and 3ª
        // given: Monday to Wednesday lie before the page's end, Thursday to
        // Saturday after it, so the write changes bytes on both sides; the
        // timetable, which has it at 1ª, goes with the change.
        {"cambiodeasignaturaentrepaginas", grande, materia(19, {1, 2})},
        // The 34th teacher deleted with his two subjects: three records
        // blanked, each across a sector's boundary; the timetable goes.
        {"bajadeprofesorentrepaginas", grande, Linea({"baja", docentes[33]})},
    };
  }();
  return escenarios;
}

std::string Accionalazar(TFEdit& f, std::mt19937& azar, int k, const std::string& conjuntos) {
  static const char* const kApellidos[] = {"Pérez", "Gómez", "Núñez", "Ruiz", "Abad", "Zapata", "Ibáñez", "Sosa"};
  static const char* const kNombres[] = {"Ana", "Luis", "Eva", "Rita", "Juan"};
  static const char* const kMaterias[] = {"Física", "Lengua", "Historia", "Arte", "Química", "Música"};
  const auto uno = [&](std::size_t n) { return std::size_t(azar() % n); };
  std::vector<plataforma::Nodo*> niveles[3];
  for (plataforma::Nodo* n : f.TreeView1->Nodos())
    if (n->Level() <= 2) niveles[n->Level()].push_back(n);
  const auto alguno = [&](int nivel) { return Rutadenodo(niveles[nivel][uno(niveles[nivel].size())]); };
  const std::size_t que = uno(100);
  if (que < 25 || niveles[1].empty())
    return Linea({"profesor", std::to_string(1 + uno(3)), kApellidos[uno(8)], kNombres[uno(5)]});
  if (que < 55) {
    std::string casillas(tarvelo::kCeldas, '0');
    for (char& c : casillas) c = uno(3) == 0 ? '1' : '0';
    return Linea({"asignatura", uno(4) == 0 && !niveles[2].empty() ? alguno(2) : alguno(1), kMaterias[uno(6)],
                  std::to_string(1 + uno(5)), std::string(1, char('A' + uno(3))), casillas});
  }
  if (que < 68 && !niveles[2].empty()) return Linea({"baja", alguno(2)});
  if (que < 80) {
    // A teacher with the most subjects: the deletion that writes the most.
    plataforma::Nodo* mas = niveles[1][uno(niveles[1].size())];
    for (plataforma::Nodo* n : niveles[1])
      if (n->Count() > mas->Count() && uno(2)) mas = n;
    return Linea({"baja", Rutadenodo(mas)});
  }
  if (que < 86) return Linea({"tarvelo", std::to_string(1 + uno(2))});
  if (que < 92) return Linea({"guardarcomo", "c" + std::to_string(k % 3) + ".tvl"});
  if (que < 97) {
    const std::vector<std::string> archivos = Archivosde(conjuntos);
    if (!archivos.empty()) return Linea({"abrir", archivos[uno(archivos.size())]});
    return Linea({"guardarcomo", "c0.tvl"});
  }
  if (que < 98) return Linea({"baja", alguno(0)});
  return Linea({"nuevo"});
}

}  // namespace prueba
