// Copyright (c) Zefo. All rights reserved.

#ifndef RENDER_RESOURCE_H_
#define RENDER_RESOURCE_H_

// Application icon group of render.exe.
#define IDI_RENDER 107

#endif  // RENDER_RESOURCE_H_
