#pragma once
// The file engine's loader table of the whole engine: the render-side formats, which storage
// cannot see, and the sound formats, entered at engine start-up in the table's order.
class QorSFileEng;

void fillFileLoaderTable(QorSFileEng& engine);
