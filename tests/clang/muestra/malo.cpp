// GCC takes this; clang 14 refuses it: the lambda's own `e` inside the
// initializer of the condition's `e` ("redefinition of 'e'").
template <class F>
int Llamar(F f) {
  return f(1);
}

int Malo() {
  if (int e = Llamar([](int n) {
        const int e = n + 1;
        return e;
      }))
    return e;
  return 0;
}
