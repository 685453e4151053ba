// Anchors the game library when no game folder has sources yet.
