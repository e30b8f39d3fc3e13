#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzFailure.h"
#include "FuzzFolder.h"
#include "properties/LoaderProperty.h"

namespace {

// Qt's warnings about damaged files would bury libFuzzer's own lines.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

// Qt's image readers come as plugins, which an application object finds.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(Quiet);
    new QGuiApplication(*argc, *argv);
    return 0;
}

// The input is the bytes of a picture file, of any kind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = tessaro::FuzzFolder() + "/picture";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tessaro::FailIf("The picture loader's promise", tessaro::CheckPictureFile(path));
    return 0;
}
