// The text of the About box's description picture, which tools/gridwright-pictures
// draws and screen readers read: the program's name in Persian and in Latin letters,
// its subtitle and the lines that describe it, in UTF-8.
#pragma once

namespace gridwright {

inline constexpr char kAboutTitle[] = "گریدرایت";
inline constexpr char kAboutLatinTitle[] = "Gridwright";
inline constexpr char kAboutSubtitle[] = "ماشین‌حساب تبدیل مختصات، سمت و جهت قبله";
inline constexpr const char* kAboutLines[] = {
    "تبدیل عرض و طول جغرافیایی به مختصات تصویر و بالعکس:",
    "•  تصویر مرکاتور معکوس جهانی (UTM) با زون‌های ایران",
    "•  تصویر مخروطی هم‌شکل لامبرت با مبدأ و دو مدار استاندارد",
    "•  تصویر مرکاتور معکوس (TM) با نصف‌النهار مرکزی و ضریب مقیاس دلخواه",
    "•  سمت میان دو نقطه روی بیضوی، نسبت به شمال واقعی و مغناطیسی",
    "•  جهت قبله و انحراف مغناطیسی از جدول تغییرات مغناطیسی",
    "ده بیضوی مرجع و یک بیضوی دلخواه با نیم‌قطر بزرگ و پخی آن",
};

}  // namespace gridwright
