#pragma once
// Start-up of the Cairo drawing layer.

// Makes TlxCanvasCairo the process-wide default canvas class and TlxFilterPixbuf the default
// image-file filter, with its JPEG, BMP and TIFF encoder (GdkPixbuf's). Call once at start-up,
// before the first bitmap or scene host needs either.
void InstallCairoCanvas();
