#pragma once
// The item shop's and the costume boutique's install: records, the tables
// "shop" and "costume", the owned costumes of the login hand-out, the slots
// of earlier subsystems they fill and the screens' components.

namespace ItemShopModule {
void install();
void reset();
}  // namespace ItemShopModule
