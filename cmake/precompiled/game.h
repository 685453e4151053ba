// What nearly every source of the game includes: the engine's common headers
// and the engine's object, component and widget headers, parsed once for all
// of the game's folders (see client_precompiled_headers).
#include "cmake/precompiled/engine.h"

#include <any>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
