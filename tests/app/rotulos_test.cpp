// Teachers whose names differ only in letters the store does not fold
// ("Núñez, Ana" and "NÚÑEZ, ANA": ñ is not Ñ to it) are two records and two
// nodes, and each node is his own teacher's: choosing it, giving him a
// subject, choosing that subject and deleting him never reach the other.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>

#include "app/TFEdit.h"
#include "platform/arbol.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/app/escuela.h"

namespace {

using plataforma::Respuesta;

class Rotulos : public prueba::Escuela {
 protected:
  void Entrar(const char* apellido, const char* nombre) {
    Entrarprofesor(apellido, nombre);
    f->TreeView1->Vaciarcambio();
  }
  std::vector<std::string> Hijos(const char* docente) {
    std::vector<std::string> r;
    plataforma::Nodo* d = Nodo(docente);
    for (int i = 0; d && i < d->Count(); ++i) r.push_back(d->Item(i)->Text().toStdString());
    return r;
  }
  std::string Texto() const {
    return dialogos.llamadas.empty() ? std::string()
                                     : tarvelo::Utf16aUtf8(dialogos.llamadas[0].cuadro.texto);
  }
};

TEST_F(Rotulos, CadaNodoEsDeSuProfesor) {
  Entrar("Núñez", "Ana");
  Entrar("NÚÑEZ", "ANA");
  ASSERT_TRUE(dialogos.llamadas.empty()) << Texto();
  const auto p = Profesores();
  ASSERT_EQ(p.size(), 5u);
  ASSERT_EQ(tarvelo::Etiquetadeprofesor(p[3]), u"Núñez, Ana");
  ASSERT_EQ(tarvelo::Etiquetadeprofesor(p[4]), u"NÚÑEZ, ANA");

  // Each node makes its own teacher the current one.
  Elegir("Núñez, Ana");
  EXPECT_EQ(prueba::Campos(*f).profesoractual, p[3].numero);
  Elegir("NÚÑEZ, ANA");
  EXPECT_EQ(prueba::Campos(*f).profesoractual, p[4].numero);
  EXPECT_EQ(prueba::Campos(*f).rotuloprofesor, QStringLiteral("NÚÑEZ, ANA"));

  // A new subject goes under the node chosen, as his.
  f->Nuevaasignatura1->trigger();
  Paginadeasignatura(QStringLiteral("Geografía"), QStringLiteral("2"), QStringLiteral("B"));
  QTest::mouseClick(f->BtnAplicar, Qt::LeftButton);
  EXPECT_TRUE(dialogos.llamadas.empty()) << Texto();
  EXPECT_EQ(Hijos("NÚÑEZ, ANA"), std::vector<std::string>{"Geografía 2º \"B\""});
  EXPECT_EQ(Hijos("Núñez, Ana"), std::vector<std::string>{});
  const auto a = Asignaturas();
  ASSERT_EQ(a.size(), 6u);
  EXPECT_EQ(tarvelo::Textodecampo(a[3].nombre), u"Geografía");
  EXPECT_EQ(a[3].profesor, p[4].numero);
  EXPECT_EQ(Rotas(), std::vector<std::string>{});

  // His subject's node shows it, with him as the current teacher.
  Elegir("Geografía 2º \"B\"");
  EXPECT_TRUE(dialogos.llamadas.empty()) << Texto();
  EXPECT_EQ(prueba::Campos(*f).profesoractual, p[4].numero);
  EXPECT_EQ(prueba::Campos(*f).asignaturaactual, 3);

  // Deleting him takes his record and his subject, and leaves hers.
  Elegir("NÚÑEZ, ANA");
  dialogos.Responder(Respuesta::si);
  f->Borrarelemento();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);  // the question only
  const auto q = Profesores();
  EXPECT_EQ(q[3].numero, p[3].numero);
  EXPECT_EQ(q[4].numero, 0);
  EXPECT_EQ(Asignaturas()[3].numero, 0);
  Nodo("Núñez, Ana");
  EXPECT_EQ(Rotas(), std::vector<std::string>{});
}

}  // namespace
