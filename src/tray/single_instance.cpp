#include "single_instance.h"
#include "../kit/application.h"

namespace quindle {

TSingleInstance::TSingleInstance(kit::TObject*) {
    kit::TMutexResult result = kit::TMutexResult::Failed;
    // One copy per Windows session, said in the name: in a session a name without a prefix is
    // the same object, so a running copy of an earlier version is found too.
    hMutex = kit::CreateNamedMutex("Local\\" + kit::Application.Title, result);
    if (result == kit::TMutexResult::AlreadyExists) throw kit::EProcessExit(0);
    // Any other failure lets the start go on unguarded.
    if (result == kit::TMutexResult::Failed) hMutex.reset();
}

// The handle is only closed here; ownership never mattered, only the name's existence.
TSingleInstance::~TSingleInstance() = default;

} // namespace quindle
