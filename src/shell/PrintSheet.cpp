#include "shell/PrintSheet.h"

namespace tessaro {

void PrintGridSheet(QWidget*) {}

}  // namespace tessaro
