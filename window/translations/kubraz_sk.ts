<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk" sourcelanguage="cs">
<context>
    <name>Commands</name>
    <message>
        <source>krok vpřed</source>
        <extracomment>A command in the drop-down lists, 85 pixels wide (the text about 63): keep it short.</extracomment>
        <translation>krok vpred</translation>
    </message>
    <message>
        <source>otočit doleva</source>
        <extracomment>A command in the drop-down lists, 85 pixels wide (the text about 63): keep it short.</extracomment>
        <translation>otočiť doľava</translation>
    </message>
</context>
<context>
    <name>Commentary</name>
    <message>
        <source>Nejprve vytvořte sled příkazu tak, aby jste dostali psa co nejrychleji na políčko, kde je kost. Až budete hotovi a přesvědčení o správnosti povelů,
můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným trojúhelníčkem (jednotlivé kroky se budou provádět v nastaveném časovém
sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) zeleným tlačítkem označeným trojúhelníčkem s čárkou vpravo (krokování).</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>Najprv zostavte sled povelov tak, aby ste dostali psa čo najrýchlejšie na políčko, kde leží kosť.
Keď budete hotoví a presvedčení, že povely sú správne, môžete sekvenciu spustiť buď automaticky zeleným tlačidlom s trojuholníčkom (jednotlivé kroky sa budú vykonávať v nastavenom časovom slede),
alebo môžete spúšťať jednotlivé povely samostatne (krokovať program) zeleným tlačidlom s trojuholníčkom a čiarkou vpravo (krokovanie).</translation>
    </message>
    <message>
        <source>Nyní jsou postupně vybírány příkazy tak, jak jdou po sobě. Právě provedený příkaz je označen žlutě a červený ukazatel ukazuje na příkaz, který bude
následovat. Zároveň pes vykonává příkazy a pohybuje se podle nich. Vše probíhá v časovém sledu, jehož rychlost je možno volit tažením jezdce
posuvníku (TrackBar). Automatický průběh je možno kdykoliv zastavit zeleným tlačítkem se dvěmi čárkami &quot;Zastavit sekvenci povelů (přerušit program)&quot;.</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>Teraz sa postupne vyberajú povely tak, ako idú za sebou. Práve vykonaný povel je označený žltou farbou a červený ukazovateľ ukazuje na povel, ktorý bude nasledovať.
Pes zároveň vykonáva povely a pohybuje sa podľa nich. Všetko prebieha v časovom slede, ktorého rýchlosť môžete meniť ťahaním jazdca posúvača (TrackBar).
Automatický priebeh môžete kedykoľvek zastaviť zeleným tlačidlom s dvoma čiarkami &quot;Zastaviť sekvenciu povelov (prerušiť program)&quot;.</translation>
    </message>
    <message>
        <source>Právě jste přerušili sled povelů. Můžete pokračovat stiskem kteréhokoliv tlačítka.</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>Práve ste prerušili sled povelov. Môžete pokračovať stlačením ktoréhokoľvek tlačidla.</translation>
    </message>
    <message>
        <source>Právě jste opět v původní výchozí pozici. Můžete upravit povely tak, aby jste dostali psa co nejrychleji na políčko, kde je kost. Až budete hotovi
a přesvědčení o správnosti povelů, můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným trojúhelníčkem (jednotlivé kroky se budou
provádět v nastaveném časovém sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) zeleným tlačítkem označeným trojúhelníčkem s čárkou vpravo (krokování).</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>Práve ste opäť v pôvodnej východiskovej pozícii. Môžete upraviť povely tak, aby ste dostali psa čo najrýchlejšie na políčko, kde leží kosť.
Keď budete hotoví a presvedčení, že povely sú správne, môžete sekvenciu spustiť buď automaticky zeleným tlačidlom s trojuholníčkom (jednotlivé kroky sa budú vykonávať v nastavenom časovom slede),
alebo môžete spúšťať jednotlivé povely samostatne (krokovať program) zeleným tlačidlom s trojuholníčkom a čiarkou vpravo (krokovanie).</translation>
    </message>
    <message>
        <source>Právě jste v režimu ručního &quot;krokování&quot; povelů (programu). Vždy dalším stiskem tohoto tlačítka bude proveden jeden krok ze sekvence povelů.
Z tohoto režimu můžete vyjít stiskem libovolného tlačítka.</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>Práve ste v režime ručného &quot;krokovania&quot; povelov (programu). Každým ďalším stlačením tohto tlačidla sa vykoná jeden krok zo sekvencie povelov.
Z tohto režimu môžete vyjsť stlačením ľubovoľného tlačidla.</translation>
    </message>
</context>
<context>
    <name>Credits</name>
    <message>
        <source>Kubraz 2026: naprogramuj si psa!</source>
        <extracomment>The credits line, typed out a letter every 100 ms, 13 pixels apart: exactly 32 characters, blanks included.</extracomment>
        <translation>Kubraz 2026: naprogramuj si psa!</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>řádek %1, sloupec %2</source>
        <extracomment>A tile of the field as a screen reader names it.</extracomment>
        <translation>riadok %1, stĺpec %2</translation>
    </message>
    <message>
        <source>doprava</source>
        <extracomment>Which way the dog faces, after &quot;hledí&quot; (looks): to the right.</extracomment>
        <translation>doprava</translation>
    </message>
    <message>
        <source>nahoru</source>
        <translation>hore</translation>
    </message>
    <message>
        <source>doleva</source>
        <translation>doľava</translation>
    </message>
    <message>
        <source>dolů</source>
        <translation>dolu</translation>
    </message>
    <message>
        <source>Hrací pole</source>
        <extracomment>What a screen reader calls the field of 5 x 5 tiles.</extracomment>
        <translation>Hracie pole</translation>
    </message>
    <message>
        <source>Pes: %1, hledí %2.</source>
        <extracomment>Where the dog is: %1 its tile (&quot;řádek 5, sloupec 3&quot;), %2 which way it faces.</extracomment>
        <translation>Pes: %1, hľadí %2.</translation>
    </message>
    <message>
        <source>Pes drží kost: %1.</source>
        <extracomment>The dog on the bone&apos;s tile: %1 the tile.</extracomment>
        <translation>Pes drží kosť: %1.</translation>
    </message>
    <message>
        <source>Kost: %1.</source>
        <extracomment>Where the bone is: %1 its tile.</extracomment>
        <translation>Kosť: %1.</translation>
    </message>
    <message>
        <source>prázdné</source>
        <extracomment>A tile&apos;s content, after its name: empty (neuter, as &quot;políčko&quot;).</extracomment>
        <translation>prázdne</translation>
    </message>
    <message>
        <source>kost</source>
        <translation>kosť</translation>
    </message>
    <message>
        <source>pes drží kost</source>
        <translation>pes drží kosť</translation>
    </message>
    <message>
        <source>neznámý obrázek</source>
        <translation>neznámy obrázok</translation>
    </message>
    <message>
        <source>pes, hledí %1</source>
        <extracomment>A tile with the dog: %1 which way it faces.</extracomment>
        <translation>pes, hľadí %1</translation>
    </message>
    <message>
        <source>Pole je zelené: pes našel kost.</source>
        <translation>Pole je zelené: pes našiel kosť.</translation>
    </message>
    <message>
        <source>Pole je červené: pes kost nenašel.</source>
        <translation>Pole je červené: pes kosť nenašiel.</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>Spustit sekvenci povelů (spuštění programu)</source>
        <extracomment>The buttons&apos; hints, shown when the mouse rests on a button; a screen reader names the buttons so. The rules and the commentary quote the Run and Stop hints: keep the quotes the same.</extracomment>
        <translation>Spustiť sekvenciu povelov (spustenie programu)</translation>
    </message>
    <message>
        <source>Zastavit sekvenci povelů (přerušit programu)</source>
        <translation>Zastaviť sekvenciu povelov (prerušiť program)</translation>
    </message>
    <message>
        <source>Nastavení do výchozí pozice</source>
        <translation>Nastavenie do východiskovej pozície</translation>
    </message>
    <message>
        <source>Nové zadání</source>
        <translation>Nové zadanie</translation>
    </message>
    <message>
        <source>Po jednotlivých krocích (krokování programu)</source>
        <translation>Po jednotlivých krokoch (krokovanie programu)</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>Vašim cílem je vytvořit takový sled jednoduchých povelů pro psa, aby našel kost náhodně pohozenou v prostoru.
 
Psa však šlo naučit jen dva elementární povely:
- otočit doleva
- krok vpřed
 
Máte tedy k dispozici tyto dva povely a můžete je několikrát vhodně použít v nabídce jednotlivých max. 16 povelů.
 
Po zapsání sledu všech povelů můžete tlačítkem s označením &quot;Spustit sekvenci povelů (spuštění programu)&quot; spustit automatické provádění sledu Vámi vytvořených povelů. Pes bude na povely poslušně
reagovat. Pokud bude Vámi napsaný sled povelů správný, pes najde svou kost, jinak zůstane bezradně stát nebo uteče z pole a celé pole následně zčervená.
 
Podaří-li se Vám psa úspěšně navést, kost uchopí do tlamy a celé pole se zezelená.</source>
        <extracomment>The instructions in the rules memo (270 x 336 pixels): one paragraph a line, a line holding one blank between paragraphs. The memo wraps long lines itself; all must show without scrolling.</extracomment>
        <translation>Vaším cieľom je zostaviť taký sled jednoduchých povelov pre psa, aby našiel kosť náhodne pohodenú v priestore.
 
Psa sa však podarilo naučiť len dva základné povely:
- otočiť doľava
- krok vpred
 
Máte teda k dispozícii tieto dva povely a môžete ich viackrát vhodne použiť v ponuke jednotlivých najviac 16 povelov.
 
Po zapísaní sledu všetkých povelov môžete tlačidlom s označením &quot;Spustiť sekvenciu povelov (spustenie programu)&quot; spustiť automatické vykonávanie sledu povelov, ktoré ste vytvorili. Pes bude na povely poslušne reagovať.
Ak bude sled povelov, ktorý ste napísali, správny, pes nájde svoju kosť, inak zostane bezradne stáť alebo utečie z poľa a celé pole potom sčervenie.
 
Ak sa vám psa podarí úspešne naviesť, chytí kosť do papule a celé pole sa zazelená.</translation>
    </message>
</context>
<context>
    <name>Narration</name>
    <message>
        <source>Pes není na poli.</source>
        <translation>Pes nie je na poli.</translation>
    </message>
    <message>
        <source>prázdný</source>
        <extracomment>A command box left empty, as it is read out: &quot;Povel 3, prázdný: ...&quot; (masculine, as &quot;povel&quot;).</extracomment>
        <translation>prázdny</translation>
    </message>
    <message>
        <source>za levým okrajem</source>
        <extracomment>Where the dog is, off the field; it follows &quot;pes je mimo pole&quot; / &quot;Pes je mimo pole&quot; in the sentences that name it.</extracomment>
        <translation>za ľavým okrajom</translation>
    </message>
    <message>
        <source>za pravým okrajem</source>
        <translation>za pravým okrajom</translation>
    </message>
    <message>
        <source>za dolním okrajem</source>
        <translation>za dolným okrajom</translation>
    </message>
    <message>
        <source>za dolním a levým okrajem</source>
        <translation>za dolným a ľavým okrajom</translation>
    </message>
    <message>
        <source>za dolním a pravým okrajem</source>
        <translation>za dolným a pravým okrajom</translation>
    </message>
    <message>
        <source>za horním okrajem</source>
        <translation>za horným okrajom</translation>
    </message>
    <message>
        <source>za horním a levým okrajem</source>
        <translation>za horným a ľavým okrajom</translation>
    </message>
    <message>
        <source>za horním a pravým okrajem</source>
        <translation>za horným a pravým okrajom</translation>
    </message>
    <message>
        <source>Povel %1, %2: pes je stále ztracen z dohledu.</source>
        <extracomment>Said after a command of a run once the dog is lost: %1 the command&apos;s number, %2 the command (&quot;krok vpřed&quot;).</extracomment>
        <translation>Povel %1, %2: pes je stále stratený z dohľadu.</translation>
    </message>
    <message>
        <source>Povel %1, %2: %3</source>
        <extracomment>Said after the command that lost the dog: %1 the command&apos;s number, %2 the command, %3 the sentences that say the dog is lost and where it ran off.</extracomment>
        <translation>Povel %1, %2: %3</translation>
    </message>
    <message>
        <source>Povel %1, %2: pes je mimo pole %3, na řádku %4, sloupci %5, hledí %6.</source>
        <extracomment>Said after a command: %1 the command&apos;s number, %2 the command, %3 beyond which edges (&quot;za dolním okrajem&quot;), %4 the row, %5 the column, %6 which way the dog faces (&quot;dolů&quot;, &quot;doleva&quot;).</extracomment>
        <translation>Povel %1, %2: pes je mimo poľa %3, na riadku %4, stĺpci %5, hľadí %6.</translation>
    </message>
    <message>
        <source>Povel %1, %2: pes je na řádku %3, sloupci %4, hledí %5.</source>
        <extracomment>Said after each command of a run: %1 the command&apos;s number, %2 the command (&quot;krok vpřed&quot;), %3 the row, %4 the column, %5 which way the dog faces (&quot;dolů&quot;, &quot;nahoru&quot;, &quot;doleva&quot;, &quot;doprava&quot;).</extracomment>
        <translation>Povel %1, %2: pes je na riadku %3, stĺpci %4, hľadí %5.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes pravý okraj z políčka na řádku %1, sloupci %2.</source>
        <extracomment>Where the dog left the field: %1 the row, %2 the column of the tile it left from.</extracomment>
        <translation>Pes utiekol z poľa cez pravý okraj z políčka na riadku %1, stĺpci %2.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes horní okraj z políčka na řádku %1, sloupci %2.</source>
        <translation>Pes utiekol z poľa cez horný okraj z políčka na riadku %1, stĺpci %2.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes levý okraj z políčka na řádku %1, sloupci %2.</source>
        <translation>Pes utiekol z poľa cez ľavý okraj z políčka na riadku %1, stĺpci %2.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes dolní okraj z políčka na řádku %1, sloupci %2.</source>
        <translation>Pes utiekol z poľa cez dolný okraj z políčka na riadku %1, stĺpci %2.</translation>
    </message>
    <message>
        <source>Pes je mimo pole %1: řádek %2, sloupec %3, hledí %4.</source>
        <extracomment>Where the dog is when it is off the field: %1 beyond which edges (&quot;za dolním okrajem&quot;), %2 the row, %3 the column, %4 which way it faces.</extracomment>
        <translation>Pes je mimo poľa %1: riadok %2, stĺpec %3, hľadí %4.</translation>
    </message>
    <message>
        <source>Nové zadání.</source>
        <translation>Nové zadanie.</translation>
    </message>
    <message>
        <source>Konec programu.</source>
        <translation>Koniec programu.</translation>
    </message>
    <message>
        <source>Pes našel kost. Pole je zelené.</source>
        <translation>Pes našiel kosť. Pole je zelené.</translation>
    </message>
    <message>
        <source>Pes kost nenašel.</source>
        <translation>Pes kosť nenašiel.</translation>
    </message>
    <message>
        <source>Pole je červené.</source>
        <translation>Pole je červené.</translation>
    </message>
    <message>
        <source>Pes našel kost.</source>
        <translation>Pes našiel kosť.</translation>
    </message>
    <message>
        <source>Program už doběhl do konce, krok nic neprovedl. Na začátek se vrátíte tlačítkem %1.</source>
        <extracomment>Said when Step is pressed after a finished run: %1 is the name of the button that goes back to the start (&quot;Nastavení do výchozí pozice&quot;).</extracomment>
        <translation>Program už dobehol do konca, krok nič nevykonal. Na začiatok sa vrátite tlačidlom %1.</translation>
    </message>
    <message>
        <source>Udělali jste chybu a ztratili jste psa z dohledu!</source>
        <translation>Urobili ste chybu a stratili ste psa z dohľadu!</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Pravidla hry</source>
        <extracomment>What a screen reader calls the memo with the instructions.</extracomment>
        <translation>Pravidlá hry</translation>
    </message>
    <message>
        <source>Komentář</source>
        <extracomment>What a screen reader calls the memo with the commentary.</extracomment>
        <translation>Komentár</translation>
    </message>
    <message>
        <source>Rychlost provádění příkazů</source>
        <translation>Rýchlosť vykonávania povelov</translation>
    </message>
    <message>
        <source>ANIMACE 1 - Kubraz</source>
        <extracomment>The window&apos;s title.</extracomment>
        <translation>ANIMÁCIA 1 - Kubraz</translation>
    </message>
    <message>
        <source>Váš úkol:</source>
        <extracomment>The heading of the instructions, 12 points bold, 270 pixels wide at most.</extracomment>
        <translation>Vaša úloha:</translation>
    </message>
    <message>
        <source>Zde vyberte:</source>
        <extracomment>The blinking prompt above the command boxes; it ends 10 pixels left of the heading below it and may be 110 pixels wide.</extracomment>
        <translation>Tu vyberte:</translation>
    </message>
    <message>
        <source>Sled povelů</source>
        <extracomment>The heading of the command boxes, 105 pixels wide at most.</extracomment>
        <translation>Sled povelov</translation>
    </message>
    <message>
        <source>Nastavení rychlosti </source>
        <extracomment>First line of the speed slider&apos;s caption, about 120 pixels wide at most; the next line continues it.</extracomment>
        <translation>Nastavenie rýchlosti</translation>
    </message>
    <message>
        <source>provádění příkazů   </source>
        <extracomment>Second line of the speed slider&apos;s caption, about 120 pixels wide at most.</extracomment>
        <translation>vykonávania povelov</translation>
    </message>
    <message>
        <source>300 ms</source>
        <extracomment>Under the left end of the speed slider.</extracomment>
        <translation>300 ms</translation>
    </message>
    <message>
        <source>3 s</source>
        <extracomment>Under the right end of the speed slider.</extracomment>
        <translation>3 s</translation>
    </message>
    <message>
        <source>Komentář:</source>
        <extracomment>The heading of the commentary.</extracomment>
        <translation>Komentár:</translation>
    </message>
    <message>
        <source>UDĚLALI JSTE CHYBU A ZTRATILI JSTE PSA Z DOHLEDU!</source>
        <extracomment>Shown in red capitals above the field when the dog has run off it; 300 pixels wide at most.</extracomment>
        <translation>UROBILI STE CHYBU A STRATILI STE PSA Z DOHĽADU!</translation>
    </message>
    <message>
        <source>Zvolte jeden ze dvou nabízených příkazů</source>
        <extracomment>The command boxes&apos; hint.</extracomment>
        <translation>Zvoľte jeden z dvoch ponúkaných povelov</translation>
    </message>
    <message>
        <source>Povel %1</source>
        <extracomment>What a screen reader calls a command box: %1 its number, 1 to 16.</extracomment>
        <translation>Povel %1</translation>
    </message>
    <message>
        <source>zastaveno</source>
        <extracomment>The speed slider&apos;s value when runs stand still.</extracomment>
        <translation>zastavené</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>milisekund na povel</source>
        <extracomment>What the speed slider&apos;s number counts, told to a screen reader.</extracomment>
        <translation>milisekúnd na povel</translation>
    </message>
</context>
</TS>
