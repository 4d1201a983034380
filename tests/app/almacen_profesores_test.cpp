// "Aplicar" of the teacher page as a user meets it: names trimmed and
// checked, the teacher stored and confirmed, his node in the tree, the index
// file saved, and every failure leaving files, tables and tree as they were.
#include <gtest/gtest.h>
#include <cerrno>

#include <QCheckBox>
#include <algorithm>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "durable/identidad.h"
#include "entry/almacen_nombres.h"
#include "entry/validacion.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "store/ordenacion.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/app/escuela.h"
#include "tests/support/escriturafallida.h"
#include "tests/support/registros.h"
#include "tests/support/vigilancia.h"

namespace {

using plataforma::Llamada;

class Aplicarprofesor : public prueba::Escuela {
 protected:
  void Aplicar(const QString& apellido, const QString& nombre) {
    f->Edit6->SetText(apellido);
    f->Edit7->SetText(nombre);
    QTest::mouseClick(f->Button1, Qt::LeftButton);
  }
  std::string Indice() {
    auto b = prueba::Leerbytes(Ruta("indice.dat"));
    return std::string(b.begin(), b.end());
  }
  // Pérez deleted, so that the next teacher goes into her free slot (a
  // write over a record, not at the file's end); the set saved, with a
  // timetable, as the starting point.
  void Liberarhuecodeperez() {
    Elegir("Pérez, Ana");
    dialogos.Responder(plataforma::Respuesta::si);
    f->Borrarelemento();
    ASSERT_EQ(Profesores()[1].numero, 0);
    prueba::Campos(*f).guardado = true;
    prueba::Escribirtexto(Ruta("tarvelo1.dat"), "x");
    guardada = ordenada = prueba::Fotografiar(datos);
  }
};

constexpr const char* kIndiceconzapata =
    "\xEF\xBB\xBF"
    "1 - Turno mañana\r\n"
    "\tGómez, Luis\r\n"
    "\t\tFísica 1º \"A\"\r\n"
    "\tNúñez, Begoña\r\n"
    "\t\tHistoria 2º \"B\"\r\n"
    "\t\tMatemática 3º \"A\"\r\n"
    "\t\tQuímica 1º \"A\"\r\n"
    "\tPérez, Ana\r\n"
    "\t\tLengua 3º \"A\"\r\n"
    "\tZapata, Rita\r\n"
    "2 - Turno tarde\r\n"
    "\tRuiz, Eva\r\n"
    "\t\tArte 4º \"C\"\r\n"
    "3 - Turno noche\r\n";

TEST_F(Aplicarprofesor, UnProfesorNuevoQuedaEnElArchivoElArbolYElIndice) {
  Elegir("Núñez, Begoña");
  f->Edit1->SetText(QStringLiteral("Resto"));
  f->CheckBox(1)->setEnabled(true);
  Aplicar(QStringLiteral("  Zapata "), QStringLiteral("Rita  "));
  EXPECT_TRUE(dialogos.llamadas.empty());
  // The edits show what is stored.
  EXPECT_EQ(f->Edit6->Text(), QStringLiteral("Zapata"));
  EXPECT_EQ(f->Edit7->Text(), QStringLiteral("Rita"));
  // Appended at 3 × 124 with the smallest number free.
  const auto p = Profesores();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(prueba::Bytesde(std::vector{p[3]}),
            prueba::Bytesde(std::vector{prueba::Hacerprofesor(u"Zapata", u"Rita", 4)}));
  EXPECT_EQ(Indice(), kIndiceconzapata);
  EXPECT_EQ(f->TreeView1->Selected(), Nodo("Zapata, Rita"));
  EXPECT_TRUE(f->TreeView1->hasFocus());
  EXPECT_TRUE(f->Edit1->Text().isEmpty());
  EXPECT_FALSE(f->CheckBox(1)->isEnabled());
  EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
  EXPECT_TRUE(prueba::Existe(Ruta("tarvelo2.dat")));
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  // The selection makes him the current teacher.
  f->TreeView1->Vaciarcambio();
  EXPECT_EQ(prueba::Campos(*f).profesoractual, 4);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

TEST_F(Aplicarprofesor, LosNombresSeRecortanComoSeGuardan) {
  const struct {
    const char16_t* apellido;
    const char16_t* nombre;
    const char16_t* guardado_apellido;
    const char16_t* guardado_nombre;
  } casos[] = {
      {u"  Zapata ", u"Rita  ", u"Zapata", u"Rita"},
      {u"\tDe la  Torre\n", u"\x01" u"Eva\x1F", u"De la  Torre", u"Eva"},
      {u"Ruiz Díaz Paz", u" Ana María", u"Ruiz Díaz Paz", u"Ana María"},
      {u"Abcdefghijklmnopqrstuvwxyzabc", u"Abcdefghijklmnopqrstuvwxyzabc",
       u"Abcdefghijklmnopqrstuvwxyzabc", u"Abcdefghijklmnopqrstuvwxyzabc"},
  };
  std::size_t n = 3;
  for (const auto& c : casos) {
    Elegir("1 - Turno mañana");
    Aplicar(QString::fromStdU16String(c.apellido), QString::fromStdU16String(c.nombre));
    const QString etiqueta =
        QString::fromStdU16String(c.guardado_apellido) + ", " + QString::fromStdU16String(c.guardado_nombre);
    EXPECT_EQ(f->Edit6->Text(), QString::fromStdU16String(c.guardado_apellido));
    EXPECT_EQ(f->Edit7->Text(), QString::fromStdU16String(c.guardado_nombre));
    const auto p = Profesores();
    ASSERT_EQ(p.size(), ++n);
    EXPECT_EQ(tarvelo::Textodecampo(p.back().apellido), c.guardado_apellido);
    EXPECT_EQ(tarvelo::Textodecampo(p.back().nombre), c.guardado_nombre);
    EXPECT_EQ(p.back().apellido[29], 0);
    EXPECT_EQ(f->TreeView1->Selected()->Text(), etiqueta);
  }
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// Names refused: the notice's caption, the edit given the focus; nothing
// stored, no node, the index file and the timetable as they were.
TEST_F(Aplicarprofesor, UnNombreQueFaltaOQueNoSePuedeMostrarSeRechaza) {
  const std::u16string falta =
      u"Para ingresar un nuevo profesor se necesita escribir su apellido, su nombre e indicar el "
      u"turno al que pertenece.";
  const std::u16string control =
      u"Los nombres no pueden contener tabulaciones, saltos de línea ni otros caracteres de control.";
  const std::u16string coma =
      u"El apellido no puede contener una coma seguida de un espacio: en el árbol, esa coma separa "
      u"el apellido del nombre.";
  const struct {
    const char16_t* apellido;
    const char16_t* nombre;
    const char16_t* titulo;
    const std::u16string& texto;
    bool enapellido;
  } casos[] = {
      {u"", u"Ana", u"Apellido", falta, true},
      {u"   ", u"Ana", u"Apellido", falta, true},
      {u"", u"", u"Apellido", falta, true},
      {u"Pérez", u"", u"Nombre", falta, false},
      {u"Pérez", u" \t ", u"Nombre", falta, false},
      {u"Pé\trez", u"Ana", u"Apellido", control, true},
      {u"Pérez", u"A\nna", u"Nombre", control, false},
      {u"Pérez", u"A\u0085na", u"Nombre", control, false},
      {u"Pé\u007Frez", u"A\u0085na", u"Apellido", control, true},
      {u"Pérez, Gómez", u"Ana", u"Apellido", coma, true},
  };
  const auto indice = Indice();
  const auto arbol = Arbol();
  for (const auto& c : casos) {
    dialogos.llamadas.clear();
    Elegir("1 - Turno mañana");
    f->TreeView1->setFocus();
    Aplicar(QString::fromStdU16String(c.apellido), QString::fromStdU16String(c.nombre));
    ASSERT_EQ(dialogos.llamadas.size(), 1u) << &c - casos;
    const Llamada& l = dialogos.llamadas[0];
    EXPECT_EQ(l.tipo, Llamada::aviso);
    EXPECT_EQ(l.cuadro.propietario, f.get());
    EXPECT_EQ(l.cuadro.titulo, c.titulo);
    EXPECT_EQ(l.cuadro.texto, c.texto);
    EXPECT_TRUE((c.enapellido ? f->Edit6 : f->Edit7)->hasFocus());
    // The edits keep the trimmed texts.
    EXPECT_EQ(f->Edit6->Text().toStdU16String(), tarvelo::Recortarnombre(c.apellido));
    EXPECT_EQ(f->Edit7->Text().toStdU16String(), tarvelo::Recortarnombre(c.nombre));
  }
  EXPECT_EQ(Profesores().size(), 3u);
  EXPECT_EQ(Indice(), indice);
  EXPECT_EQ(Arbol(), arbol);
  EXPECT_TRUE(prueba::Existe(Ruta("tarvelo1.dat")));
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// A teacher already in the shift (names equal but for the case of a to z)
// is told and not stored; the index file is written again from the tree as
// it stands, so a missing one is back.
TEST_F(Aplicarprofesor, UnProfesorRepetidoSoloAvisa) {
  Elegir("1 - Turno mañana");
  const auto arbol = Arbol();
  Aplicar(QStringLiteral("PÉREZ"), QStringLiteral("ana"));  // É is another letter
  ASSERT_TRUE(dialogos.llamadas.empty());
  ASSERT_EQ(Profesores().size(), 4u);
  // The tree as before, with his node added.
  auto conel = Arbol();
  const auto suyo = std::find(conel.begin(), conel.end(), std::string("1 PÉREZ, ana"));
  ASSERT_NE(suyo, conel.end());
  conel.erase(suyo);
  EXPECT_EQ(conel, arbol);
  dialogos.llamadas.clear();
  prueba::Campos(*f).guardado = true;
  guardada = prueba::Fotografiar(datos);
  prueba::Escribirtexto(Ruta("tarvelo1.dat"), "x");
  ordenada = guardada;
  Elegir("1 - Turno mañana");
  const auto arbol2 = Arbol();
  const std::string indice = Indice();
  ASSERT_EQ(std::remove(Ruta("indice.dat").c_str()), 0);
  Aplicar(QStringLiteral("pérez"), QStringLiteral("ANA"));
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, Llamada::aviso);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Profesor ya ingresado");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"Este profesor ya fue ingresado en este turno, como debería figurar en el árbol a mi "
            u"derecha.");
  EXPECT_EQ(Profesores().size(), 4u);
  EXPECT_EQ(Arbol(), arbol2);
  EXPECT_EQ(Indice(), indice);
  EXPECT_TRUE(prueba::Existe(Ruta("tarvelo1.dat")));
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// A write that fails, part way or at the flush, at the end of the file or
// into a free slot: the user is told, the file and the tables are as before,
// no node, the set not changed, the timetable kept.
TEST_F(Aplicarprofesor, UnaEscrituraFallidaNoDejaNada) {
  const struct {
    int escritura, sincronizacion;
    bool parcial;
    bool hueco;
  } casos[] = {{1, 0, false, false}, {1, 0, true, false}, {0, 1, false, false},
               {1, 0, true, true},   {0, 1, false, true}};
  for (const auto& c : casos) {
    if (c.hueco && Profesores()[1].numero != 0) Liberarhuecodeperez();
    dialogos.llamadas.clear();
    Elegir("1 - Turno mañana");
    const auto antes = prueba::Leerbytes(Ruta(prueba::kProfesores1));
    const auto indice = Indice();
    const auto arbol = Arbol();
    prueba::Escriturafallida disco;
    disco.fallarescritura = c.escritura;
    disco.fallarsincronizacion = c.sincronizacion;
    disco.parcial = c.parcial;
    disco.Instalar();
    Aplicar(QStringLiteral("Zapata"), QStringLiteral("Rita"));
    disco.Quitar();
    EXPECT_TRUE(disco.fallo);
    ASSERT_EQ(dialogos.llamadas.size(), 1u) << &c - casos;
    prueba::Escuadro(dialogos.llamadas[0], f.get(),
                     u"Se ha producido un error de escritura en disco.\n" +
                         tarvelo::Utf8aUtf16(Ruta(prueba::kProfesores1)) + u"\n" +
                         // The disk's flush fails as a failing disk's does.
                         (c.sincronizacion ? u"Error de entrada/salida." : u"No hay espacio suficiente en el disco.") +
                         u"\nEste profesor no se guardará",
                     u"Profesores", plataforma::Botones::aceptar, plataforma::Icono::error);
    EXPECT_EQ(prueba::Leerbytes(Ruta(prueba::kProfesores1)), antes);
    EXPECT_EQ(Arbol(), arbol);
    EXPECT_EQ(Indice(), indice);
    EXPECT_TRUE(prueba::Campos(*f).guardado);
    EXPECT_TRUE(prueba::Existe(Ruta("tarvelo1.dat")));
    EXPECT_EQ(Rotas(), std::vector<std::string>{}) << &c - casos;
  }
}

// The journal that makes the change whole cannot be made (a full disk): the
// notice names it, with the cause, and nothing is stored.
TEST_F(Aplicarprofesor, UnDiarioQueNoSePuedeCrearSeNombra) {
  dialogos.llamadas.clear();
  Elegir("1 - Turno mañana");
  const auto antes = prueba::Instantanea(datos);
  const auto arbol = Arbol();
  bool hecho = false;
  {
    prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
      if (hecho || std::string_view(l.nombre) != "mkostemp" ||
          std::string_view(l.ruta).find(tarvelo::kArchivodiario) == std::string_view::npos)
        return 0;
      hecho = true;
      return ENOSPC;
    });
    Aplicar(QStringLiteral("Zapata"), QStringLiteral("Rita"));
  }
  EXPECT_TRUE(hecho);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], f.get(),
                   u"Se ha producido un error de escritura en disco.\n" +
                       tarvelo::Utf8aUtf16(Ruta(".tarvelo-diario")) +
                       u"\nNo hay espacio suficiente en el disco.\nEste profesor no se guardará",
                   u"Profesores", plataforma::Botones::aceptar, plataforma::Icono::error);
  EXPECT_EQ(prueba::Instantanea(datos), antes);
  EXPECT_EQ(Arbol(), arbol);
  EXPECT_TRUE(prueba::Campos(*f).guardado);
}

// The change reads what it needs before its journal: the teacher file as it
// finds it, the set's identity (durable/identidad.h), and makes the identity
// where the set has none. A call that fails there is told with the file it
// was on and as what it was, a read or a write; never as the journal's,
// which was not yet there. Nothing is stored.
TEST_F(Aplicarprofesor, LoQueFallaAntesDelDiarioSeNombraConSuArchivo) {
  const std::string identidad = Ruta(".tarvelo-identidad");
  struct Caso {
    const char* llamada;
    std::string archivo;
    bool hayidentidad;
    std::u16string frase;
  } casos[] = {
      {"pread", Ruta(prueba::kProfesores1), false, u"Se ha producido un error de lectura en disco.\n"},
      {"read", identidad, true, u"Se ha producido un error de lectura en disco.\n"},
      {"mkostemp", identidad, false, u"Se ha producido un error de escritura en disco.\n"},
      {"write", identidad, false, u"Se ha producido un error de escritura en disco.\n"},
      {"fdatasync", identidad, false, u"Se ha producido un error de escritura en disco.\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.llamada);
    if (c.hayidentidad)
      prueba::Escribirtexto(identidad, tarvelo::Textodeidentidad("0123456789abcdef0123456789abcdef"));
    dialogos.llamadas.clear();
    Elegir("1 - Turno mañana");
    const auto antes = prueba::Instantanea(datos);
    const auto arbol = Arbol();
    int fallos = 0;
    {
      prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
        if (fallos || std::string_view(l.nombre) != c.llamada) return 0;
        const std::string ruta = l.ruta ? std::string(l.ruta) : prueba::Rutadedescriptor(l.fd);
        if (ruta.find(prueba::Nombredearchivo(c.archivo)) == std::string::npos) return 0;
        ++fallos;
        return EIO;
      });
      Aplicar(QStringLiteral("Zapata"), QStringLiteral("Rita"));
    }
    EXPECT_EQ(fallos, 1);
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    prueba::Escuadro(dialogos.llamadas[0], f.get(),
                     c.frase + tarvelo::Utf8aUtf16(c.archivo) +
                         u"\nError de entrada/salida.\nEste profesor no se guardará",
                     u"Profesores", plataforma::Botones::aceptar, plataforma::Icono::error);
    EXPECT_EQ(prueba::Instantanea(datos), antes);
    EXPECT_EQ(Arbol(), arbol);
    EXPECT_TRUE(prueba::Campos(*f).guardado);
    if (c.hayidentidad) {
      ASSERT_EQ(unlink(identidad.c_str()), 0);
    }
  }
}

// The teacher file is read before anything is written (where the teacher
// goes, and the bytes the record replaces): a read that fails is told as a
// read of that file, with its cause, never as a write; nothing is stored.
TEST_F(Aplicarprofesor, UnaLecturaFallidaSeDiceComoLecturaYNoDejaNada) {
  const std::string ruta = Ruta(prueba::kProfesores1);
  // The table's read; then, into the free slot Pérez leaves, the read of the
  // bytes the record replaces (a record at the end replaces none).
  for (const char* llamada : {"read", "pread"}) {
    SCOPED_TRACE(llamada);
    if (std::string_view(llamada) == "pread") Liberarhuecodeperez();
    dialogos.llamadas.clear();
    Elegir("1 - Turno mañana");
    const auto antes = prueba::Instantanea(datos);
    const auto arbol = Arbol();
    int fallos = 0;
    prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
      if (fallos || std::string_view(l.nombre) != llamada || prueba::Rutadedescriptor(l.fd) != ruta) return 0;
      ++fallos;
      return EIO;
    });
    Aplicar(QStringLiteral("Zapata"), QStringLiteral("Rita"));
    disco.Quitar();
    EXPECT_EQ(fallos, 1);
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    prueba::Escuadro(dialogos.llamadas[0], f.get(),
                     u"Se ha producido un error de lectura en disco.\nNo se pudo leer el archivo de profesores de "
                     u"este turno:\n" + tarvelo::Utf8aUtf16(ruta) + u"\nError de entrada/salida.\nEste profesor no "
                     u"se guardará",
                     u"Profesores", plataforma::Botones::aceptar, plataforma::Icono::error);
    EXPECT_EQ(prueba::Instantanea(datos), antes);
    EXPECT_EQ(Arbol(), arbol);
    EXPECT_TRUE(prueba::Campos(*f).guardado);
    EXPECT_EQ(Rotas(), std::vector<std::string>{});
  }
}

TEST_F(Aplicarprofesor, SinElNodoDelTurnoNoSeGuardaNada) {
  QTest::mouseClick(f->RadioButton3, Qt::LeftButton);
  f->TreeView1->Vaciarcambio();
  f->TreeView1->Delete(Nodo("3 - Turno noche"));
  dialogos.llamadas.clear();
  Aplicar(QStringLiteral("Zapata"), QStringLiteral("Rita"));
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], f.get(),
                   u"El árbol no tiene el turno de este profesor.\nEste profesor no se guardará",
                   u"Profesores", plataforma::Botones::aceptar, plataforma::Icono::aviso);
  EXPECT_TRUE(prueba::Leerbytes(Ruta("acnoche.dat")).empty());
  EXPECT_TRUE(prueba::Campos(*f).guardado);
}

TEST_F(Aplicarprofesor, UnNodoSinRegistroConSuNombrePasaANombrarlo) {
  // An index made elsewhere already shows him.
  f->TreeView1->AddChild(Nodo("1 - Turno mañana"), QStringLiteral("Zapata, Rita"));
  tarvelo::Guardararbol(*f->TreeView1, Ruta("indice.dat"), tarvelo::Codificacion::utf8);
  Elegir("1 - Turno mañana");
  Aplicar(QStringLiteral("Zapata"), QStringLiteral("Rita"));
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(Profesores().size(), 4u);
  int nodos = 0;
  for (plataforma::Nodo* n : f->TreeView1->Nodos()) nodos += n->Text() == QStringLiteral("Zapata, Rita");
  EXPECT_EQ(nodos, 1);
  EXPECT_EQ(f->TreeView1->Selected(), Nodo("Zapata, Rita"));
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

// The teacher is stored before the index file is written: a failure of the
// index is reported, and what was stored is marked as it must be.
TEST_F(Aplicarprofesor, UnIndiceQueNoSePuedeEscribirSeInformaAlFinal) {
  ASSERT_EQ(std::remove(Ruta("indice.dat").c_str()), 0);
  ASSERT_EQ(mkdir(Ruta("indice.dat").c_str(), 0700), 0);  // a rename over it fails
  Elegir("1 - Turno mañana");
  Aplicar(QStringLiteral("Zapata"), QStringLiteral("Rita"));
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], f.get(), Indicenoguardado(), u"Tarvelo",
                   plataforma::Botones::aceptar, plataforma::Icono::aviso);
  EXPECT_EQ(Profesores().size(), 4u);
  EXPECT_NE(Nodo("Zapata, Rita"), nullptr);
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_FALSE(prueba::Existe(Ruta("tarvelo1.dat")));
  EXPECT_TRUE(prueba::Existe(Ruta("indice.dat")));
}

TEST_F(Aplicarprofesor, SinArchivoDeProfesoresNoSeEscribeNada) {
  f->Cerrararchivos();
  Elegir("1 - Turno mañana");
  Aplicar(QStringLiteral("Zapata"), QStringLiteral("Rita"));
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Tarvelo");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"Se ha producido un error al intentar acceder al archivo de profesores.\nVerifique que "
            u"tiene los permisos necesarios.\n");
  EXPECT_EQ(Profesores().size(), 3u);
  EXPECT_TRUE(prueba::Campos(*f).guardado);
}

}  // namespace

// A timetable that cannot be deleted no longer matches the records: the
// teacher is stored all the same, and the user is told to generate again.
// A folder in its place is no file of Tarvelo's: left, and told as such.
TEST_F(Aplicarprofesor, UnTarveloQueNoSePuedeBorrarSeAvisa) {
  std::remove(Ruta("tarvelo1.dat").c_str());
  ASSERT_EQ(mkdir(Ruta("tarvelo1.dat").c_str(), 0700), 0);  // a folder with something in it
  prueba::Escribirtexto(Ruta("tarvelo1.dat/dentro"), "x");
  Elegir("Núñez, Begoña");
  Aplicar(QStringLiteral("Zapata"), QStringLiteral("Rita"));
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const Llamada& l = dialogos.llamadas[0];
  EXPECT_EQ(l.cuadro.titulo, u"Tarvelo");
  EXPECT_EQ(l.cuadro.icono, plataforma::Icono::aviso);
  EXPECT_EQ(l.cuadro.texto, tarvelo::kOrdenacionnoesnuestra + tarvelo::Utf8aUtf16(Ruta("tarvelo1.dat")) +
                                u"\nGenere el tarvelo de nuevo antes de consultarlo o imprimirlo.");
  EXPECT_EQ(prueba::Leerbytes(Ruta("tarvelo1.dat/dentro")).size(), 1u);
  EXPECT_EQ(Profesores().size(), 4u);
  EXPECT_EQ(Indice(), kIndiceconzapata);
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  std::remove(Ruta("tarvelo1.dat/dentro").c_str());
  rmdir(Ruta("tarvelo1.dat").c_str());
}
